// The smallest telescope aperture that shows a double star split, and what an
// aperture reaches: the one rule behind the catalogue's min_aperture_mm
// column and the plan's verdict. tools/aperture_rule.py computes the column
// for the catalogue's derivation by the same formulas, and a test holds the
// two to the same figure on every row of the shipped catalogue.
//
// The smallest aperture D (mm) is the largest of:
// - resolution, Lord's criterion for unequal pairs (C. Lord 1994, "A Report
//   on the Analysis of the Telescopic Resolution of Unequal Binaries",
//   Brayebrook Observatory): 1.033 * 10^((dm - 0.1) / 10) resolving radii of
//   140 / D arcseconds, never less than one;
// - glare: the companion's peak four times above the envelope of the
//   primary's diffraction rings, 0.566 * 10^(dm / 7.5) resolving radii;
// - the faint companion in that glare: where the companion is fainter than
//   photopic_limit(D), the faintest star seen with direct vision (Lord,
//   "Limit of Telescopic Photopic Vision"), it is seen askance, and the
//   glare's separation grows by 10^(5/8 (m2 - photopic_limit(D))), as
//   H. H. Peterson found the separation of unequal pairs grow near the limit
//   (Sky & Telescope, September 1954, p. 396); but within glare_reach(m1)
//   of its primary the eye is not dark enough for averted vision, and the
//   aperture must show the companion to direct vision (Polaris);
// - companion light: the aperture whose limiting_magnitude(D) reaches the
//   fainter star;
// - the dark-adapted pupil, 7 mm.
// The seeing is not part of it: the plan weighs the night's seeing against
// the separation on its own.
#pragma once

#include <cstdint>

namespace tarel {

enum class SplitTerm : std::uint8_t {
  pupil,            // nothing asks more than the eye's own 7 mm
  resolution,       // Lord's criterion
  glare,            // the primary's rings
  faint_companion,  // the glare, for a companion below the direct-vision limit
  companion_light,  // the limiting magnitude must reach the companion
};

struct SmallestAperture {
  // Whole millimetres, rounded up (after rounding to a micrometre, so that
  // 140 / 0.7" is 200); at most 65535, the figure for a pair that no
  // aperture splits (a separation of 0, or one that asks for more).
  int millimetres = 0;
  SplitTerm term = SplitTerm::pupil;
};

inline constexpr int largest_aperture_mm = 65535;
// The dark-adapted eye's pupil: the aperture of the eye alone.
inline constexpr double pupil_mm = 7.0;

// The smallest aperture for a pair of magnitudes mag1 and mag2 (either may be
// the brighter) at a separation in arcseconds.
SmallestAperture smallest_aperture(double mag1, double mag2, double separation_arcsec);

// The faintest star an aperture of D mm shows under a dark sky: 2.7 + 5 log10 D,
// the rule of thumb observing guides quote.
double limiting_magnitude(double aperture_mm);

// The faintest star an aperture of D mm shows to direct (photopic) vision:
// 5 log10 D - 0.68 (Lord).
double photopic_limit(double aperture_mm);

// How far, in arcseconds, a star of this magnitude lights the eye beyond rod
// vision: at one power a millimetre its light scattered in the eye (the
// Stiles-Holladay veil, 10 E / theta^2 cd/m^2 for E lux at theta degrees)
// is above the cones' threshold of 1e-3 cd/m^2 within 82.0" * 10^(-0.2 m)
// of it, whatever the aperture.
double glare_reach(double magnitude);

}  // namespace tarel
