#include "plan/night_sky.h"

#include <cmath>

namespace tarel::plan {

namespace {

constexpr double unix_epoch_jd = 2440587.5;
constexpr double seconds_per_day = 86400.0;
constexpr double pressure_hpa = 1013.25;
constexpr double temperature_c = 10.0;
constexpr double relative_humidity = 0.5;
constexpr double wavelength_um = 0.55;

// Refraction: ERFA's model above the one altitude, the low-altitude formula
// below the other, each weighed by its distance from them in between.
constexpr double low_altitude_formula_below_deg = 12;
constexpr double erfa_model_above_deg = 15;
// The Moon's mean radius (IAU), and the refraction at the horizon that the
// almanacs take for rising and setting.
constexpr double moon_radius_m = 1737.4e3;
constexpr double horizon_refraction_deg = 34.0 / 60;

double degrees(double radians) { return radians * ERFA_DR2D; }

// ERFA's A tan z + B tan³ z for a geometric altitude, worked out as
// eraAtioq does, with its bounds on the sine and cosine of the altitude.
double erfa_refraction_deg(double refa, double refb, double geometric_deg) {
  double e = geometric_deg * ERFA_DD2R;
  double z = std::sin(e), r = std::cos(e);
  double z_bound = std::fmax(z, 0.05), r_bound = std::fmax(r, 1e-6);
  double tz = r_bound / z_bound, w = refb * tz * tz;
  double del = (refa + w) * tz / (1.0 + (refa + 3.0 * w) / (z_bound * z_bound));
  double cosdel = 1.0 - del * del / 2.0;
  double f = cosdel - del * z_bound / r_bound;
  return degrees(std::atan2(cosdel * z + del * r_bound, r * f)) - geometric_deg;
}

// Sæmundsson's refraction (Sky and Telescope 72, 1986, p. 70; Meeus,
// Astronomical Algorithms, 16.4) for a geometric altitude from a degree below
// the horizon up, for 1010 hPa and 10 °C and scaled to the night's air.
double saemundsson_refraction_deg(double geometric_deg) {
  double h = std::fmax(geometric_deg, -1.0);
  double arcminutes = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * ERFA_DD2R);
  return arcminutes / 60 * (pressure_hpa / 1010) * (283 / (273 + temperature_c));
}

}  // namespace

void julian_date(Instant t, double& d1, double& d2) {
  double days = std::floor(t / seconds_per_day);
  d1 = unix_epoch_jd + days;
  d2 = (t - days * seconds_per_day) / seconds_per_day;
}

// ERFA's status returns, where its functions give one, are not looked at,
// as none can refuse a moment of this program: they refuse (below 0) only
// dates before 4800 BC, and the program's moments lie between 1900 and
// 2100 (its dates) or at the clock's time (1677 to 2262 at most). What they
// can give is a warning (+1), and the value is used with it: eraDat and
// eraApco13 warn of a year before 1960, when UTC had not begun (TAI-UTC is
// then taken as 0, which shifts the Moon by a third of a minute of arc at
// most), and of one more than five years past ERFA's table of leap seconds
// (its last TAI-UTC, 37 s, is kept: no leap second has been announced since
// 2016); eraEpv00 warns outside 1900 to 2100, where its series still gives
// the Sun far better than the plan needs for the centuries either side.
NightSky::NightSky(const Site& site, Instant reference) : site_(site) {
  double d1 = 0, d2 = 0;
  julian_date(reference, d1, d2);
  int year = 0, month = 0, day = 0;
  double fraction = 0;
  eraJd2cal(d1, d2, &year, &month, &day, &fraction);
  double tai_minus_utc = 0;
  eraDat(year, month, day, fraction, &tai_minus_utc);
  tt_minus_utc_ = tai_minus_utc + 32.184;
  double eo = 0;
  eraApco13(d1, d2, 0.0, site.longitude_deg * ERFA_DD2R, site.latitude_deg * ERFA_DD2R, 0.0, 0.0, 0.0, pressure_hpa,
            temperature_c, relative_humidity, wavelength_um, &astrom_, &eo);
  sun_first_ = reference - sun_step_s * (sun_points - 1) / 2;
  for (int k = 0; k < sun_points; ++k)
    sun_points_[static_cast<std::size_t>(k)] = sun_direction_from_theory(sun_first_ + k * sun_step_s);
}

void NightSky::tt_of(Instant t, double& tt1, double& tt2) const { julian_date(t + tt_minus_utc_, tt1, tt2); }

eraASTROM NightSky::at(Instant t, bool erfa_refraction) const {
  eraASTROM a = astrom_;
  double d1 = 0, d2 = 0;
  julian_date(t, d1, d2);
  eraAper13(d1, d2, &a);  // UT1 = UTC
  if (!erfa_refraction) a.refa = a.refb = 0;
  return a;
}

IntermediatePlace NightSky::place_of(double ra_deg, double dec_deg) const {
  IntermediatePlace p;
  eraASTROM a = astrom_;
  eraAtciq(ra_deg * ERFA_DD2R, dec_deg * ERFA_DD2R, 0, 0, 0, 0, &a, &p.ra_rad, &p.dec_rad);
  return p;
}

double NightSky::hour_angle_rad(const IntermediatePlace& place, Instant t) const {
  return at(t, false).eral - place.ra_rad;
}

double NightSky::hour_angle_rate_rad_per_s() { return ERFA_D2PI * 1.00273781191135448 / seconds_per_day; }

double NightSky::cos_hour_angle_at(const IntermediatePlace& place, double altitude_deg) const {
  double denominator = astrom_.cphi * std::cos(place.dec_rad);
  double numerator = std::sin(altitude_deg * ERFA_DD2R) - astrom_.sphi * std::sin(place.dec_rad);
  if (std::fabs(denominator) < 1e-12) return numerator > 0 ? 2.0 : -2.0;  // at a pole
  return numerator / denominator;
}

double NightSky::altitude_of(const eraASTROM& astrom, double ra_rad, double dec_rad) const {
  double aob = 0, zob = 0, hob = 0, dob = 0, rob = 0;
  eraASTROM a = astrom;
  eraAtioq(ra_rad, dec_rad, &a, &aob, &zob, &hob, &dob, &rob);
  return 90.0 - degrees(zob);
}

double NightSky::observed_altitude(const IntermediatePlace& place, Instant t) const {
  // Well above 15° the refraction is ERFA's model, which eraAtioq applies
  // itself; below, the geometric altitude is worked out and the refraction of
  // low altitudes added to it.
  eraASTROM a = at(t, true);
  double erfa = altitude_of(a, place.ra_rad, place.dec_rad);
  if (erfa >= erfa_model_above_deg + 1) return erfa;
  a.refa = a.refb = 0;
  double geometric = altitude_of(a, place.ra_rad, place.dec_rad);
  return geometric + refraction_deg(geometric);
}

double NightSky::refraction_deg(double geometric_deg) const {
  if (geometric_deg >= erfa_model_above_deg) return erfa_refraction_deg(astrom_.refa, astrom_.refb, geometric_deg);
  // A degree below the horizon, where nothing is seen through the air any
  // more, the refraction fades out over the next four degrees, so that the
  // altitude of a place far below the horizon stays its geometric one.
  double low = geometric_deg >= -1 ? saemundsson_refraction_deg(geometric_deg)
                                   : saemundsson_refraction_deg(-1) * std::fmax(0.0, 1 + (geometric_deg + 1) / 4);
  if (geometric_deg <= low_altitude_formula_below_deg) return low;
  double weight =
      (geometric_deg - low_altitude_formula_below_deg) / (erfa_model_above_deg - low_altitude_formula_below_deg);
  return low * (1 - weight) + erfa_refraction_deg(astrom_.refa, astrom_.refb, geometric_deg) * weight;
}

double NightSky::geometric_for_observed(double observed_deg) const {
  // The observed altitude grows with the geometric one, and refraction lifts
  // by less than a degree: halve the degree below the observed altitude.
  double low = observed_deg - 1, high = observed_deg;
  for (int k = 0; k < 60; ++k) {
    double middle = (low + high) / 2;
    (middle + refraction_deg(middle) < observed_deg ? low : high) = middle;
  }
  return (low + high) / 2;
}

std::array<double, 3> NightSky::sun_direction(Instant t) const {
  double position = (t - sun_first_) / sun_step_s;
  if (position < 0 || position >= sun_points - 1) return sun_direction_from_theory(t);
  auto k = static_cast<std::size_t>(position);
  double f = position - static_cast<double>(k);
  double between[3], distance = 0, unit[3];
  for (std::size_t i = 0; i < 3; ++i) between[i] = sun_points_[k][i] * (1 - f) + sun_points_[k + 1][i] * f;
  eraPn(between, &distance, unit);
  return {unit[0], unit[1], unit[2]};
}

std::array<double, 3> NightSky::sun_direction_from_theory(Instant t) const {
  double tt1 = 0, tt2 = 0;
  tt_of(t, tt1, tt2);
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt1, tt2, pvh, pvb);
  std::array<double, 3> sun{-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  double distance = 0, unit[3];
  eraPn(sun.data(), &distance, unit);
  return {unit[0], unit[1], unit[2]};
}

double NightSky::sun_altitude(Instant t) const {
  eraASTROM a = at(t, false);
  std::array<double, 3> natural = sun_direction(t);
  // Annual aberration, as the Earth's motion shifts the Sun's light.
  double apparent[3], intermediate[3];
  eraAb(natural.data(), a.v, a.em, a.bm1, apparent);
  eraRxp(a.bpn, apparent, intermediate);
  double ra_rad = 0, dec_rad = 0;
  eraC2s(intermediate, &ra_rad, &dec_rad);
  return altitude_of(a, ra_rad, dec_rad);
}

std::array<double, 3> NightSky::moon_geocentric(Instant t) const {
  double tt1 = 0, tt2 = 0;
  tt_of(t, tt1, tt2);
  double pv[2][3];
  eraMoon98(tt1, tt2, pv);
  return {pv[0][0], pv[0][1], pv[0][2]};
}

std::array<double, 3> NightSky::moon_topocentric(Instant t) const {
  double distance = 0;
  return moon_from_site(t, distance);
}

std::array<double, 3> NightSky::moon_from_site(Instant t, double& distance_m) const {
  eraASTROM a = at(t, false);
  std::array<double, 3> geocentric = moon_geocentric(t);
  double moon[3];
  eraRxp(a.bpn, geocentric.data(), moon);
  // The site's place in the intermediate system, metres; the Moon's
  // parallax is up to a degree.
  double era = a.eral - a.along;
  double site_pv[2][3];
  eraPvtob(site_.longitude_deg * ERFA_DD2R, site_.latitude_deg * ERFA_DD2R, 0, 0, 0, 0, era, site_pv);
  double topocentric[3];
  for (int k = 0; k < 3; ++k) topocentric[k] = moon[k] * ERFA_DAU - site_pv[0][k];
  double unit[3];
  eraPn(topocentric, &distance_m, unit);
  return {unit[0], unit[1], unit[2]};
}

double NightSky::moon_upper_limb_altitude(Instant t) const {
  double distance = 0;
  std::array<double, 3> moon = moon_from_site(t, distance);
  double ra_rad = 0, dec_rad = 0;
  eraC2s(moon.data(), &ra_rad, &dec_rad);
  double semidiameter = degrees(std::asin(moon_radius_m / distance));
  return altitude_of(at(t, false), ra_rad, dec_rad) + semidiameter + horizon_refraction_deg;
}

}  // namespace tarel::plan
