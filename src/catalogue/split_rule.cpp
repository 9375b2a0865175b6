#include "catalogue/split_rule.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tarel {

namespace {

constexpr double resolving_constant = 140.0;
constexpr double lord_factor = 1.033;
constexpr double lord_offset = 0.1;
constexpr double lord_index = 10.0;
// (4 * 8 / (pi * 3.8317^3))^(1/3): four times the envelope of the rings.
// Every figure here is computed in the same operations as in
// tools/aperture_rule.py, so that the two agree to the last bit.
const double glare_radii_equal = std::pow(4.0 * 8.0 / (3.14159265358979323846 * std::pow(3.8317, 3)), 1.0 / 3);
constexpr double glare_magnitudes_per_decade = 7.5;
constexpr double photopic_limit_zero = -0.68;
constexpr double faintness_slope = 5.0 / 8.0;
// The glare's reach in the eye: 3600 sqrt(10 E0 / (7^2 L)) arcseconds for a
// star of V 0, E0 its illuminance in lux, L the cones' threshold in cd/m^2.
constexpr double stiles_holladay = 10.0;
constexpr double zero_magnitude_lux = 2.54e-6;
constexpr double cone_threshold_cd_m2 = 1e-3;
constexpr double limiting_magnitude_zero = 2.7;

// The aperture whose glare leaves the companion clear: 140 G / separation,
// unless the companion is fainter than what that aperture shows to direct
// vision. Within the glare's reach in the eye it must be seen directly all
// the same, at direct_vision; beyond it, seen askance, the glare's
// separation grows by 10^(5/8 (faint - photopic_limit(D))), which
// 140 G 10^(5/8 (faint + 0.68)) / D^(33/8) must not exceed.
double glare_aperture(double delta, double bright, double faint, double separation, bool& faint_companion) {
  double radii = glare_radii_equal * std::pow(10.0, delta / glare_magnitudes_per_decade);
  double clear = resolving_constant * radii / separation;
  double direct_vision = std::pow(10.0, (faint - photopic_limit_zero) / 5);
  faint_companion = clear < direct_vision;
  if (!faint_companion) return clear;
  if (separation <= glare_reach(bright)) return direct_vision;
  double grown =
      resolving_constant * radii * std::pow(10.0, faintness_slope * (faint - photopic_limit_zero)) / separation;
  return std::pow(grown, 1 / (1 + 5 * faintness_slope));
}

}  // namespace

double limiting_magnitude(double aperture_mm) { return limiting_magnitude_zero + 5 * std::log10(aperture_mm); }

double photopic_limit(double aperture_mm) { return photopic_limit_zero + 5 * std::log10(aperture_mm); }

double glare_reach(double magnitude) {
  return 3600 * std::sqrt(stiles_holladay * zero_magnitude_lux / (pupil_mm * pupil_mm * cone_threshold_cd_m2)) *
         std::pow(10.0, -0.2 * magnitude);
}

SmallestAperture smallest_aperture(double mag1, double mag2, double separation_arcsec) {
  if (!(separation_arcsec > 0) || !std::isfinite(separation_arcsec) || !std::isfinite(mag1) || !std::isfinite(mag2))
    return {largest_aperture_mm, SplitTerm::resolution};
  double delta = std::fabs(mag2 - mag1);
  double bright = std::min(mag1, mag2), faint = std::max(mag1, mag2);
  double lord_radii = std::max(1.0, lord_factor * std::pow(10.0, (delta - lord_offset) / lord_index));
  bool faint_companion = false;
  struct Term {
    double millimetres;
    SplitTerm term;
  };
  Term deciding{pupil_mm, SplitTerm::pupil};
  for (Term t : {Term{resolving_constant * lord_radii / separation_arcsec, SplitTerm::resolution},
                 Term{glare_aperture(delta, bright, faint, separation_arcsec, faint_companion), SplitTerm::glare},
                 Term{std::pow(10.0, (faint - limiting_magnitude_zero) / 5), SplitTerm::companion_light}})
    if (t.millimetres > deciding.millimetres) deciding = t;
  if (deciding.term == SplitTerm::glare && faint_companion) deciding.term = SplitTerm::faint_companion;
  // To the micrometre first, so that 140 / 0.7 is 200, not 201.
  double rounded = std::ceil(std::floor(deciding.millimetres * 1000 + 0.5) / 1000);
  return {static_cast<int>(std::min(rounded, static_cast<double>(largest_aperture_mm))), deciding.term};
}

}  // namespace tarel
