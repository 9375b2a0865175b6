// The sky over one site through one night, on ERFA: the star-independent
// parameters (precession-nutation, aberration, the refraction constants) are
// worked out once for the night, and only the Earth's rotation angle moves
// from one moment to the next, so that a place at a moment costs a few
// rotations. Those parameters move a place by under an arcsecond in half a
// day (the aberration of the Earth's and the site's motion the most), a
// tenth of a second of time or a ten-thousandth of a degree: far below what
// limits the plan, which is what it is given. The catalogue's places are
// to the second where the doubles.csv beside doubles.dat gives them, else
// whole minutes of time and whole arcminutes, as the record holds them (up
// to half a minute in every time of a pair, and a hundredth of a degree),
// without proper motion (by 2027 up to 10 s of time and 0.03° for the
// fastest stars of the shipped catalogue, a second and a thousandth of a
// degree for most), UT1 is taken as UTC (under a second), and the air is a
// standard atmosphere (a tenth of its refraction changes with the weather:
// a few seconds at 18°, half a minute or more near the horizon).
//
// Times are POSIX seconds (UTC). UT1 is taken equal to UTC, TAI-UTC comes
// from ERFA's table of leap seconds, polar motion is zero and the site is at
// sea level. Observed altitudes have standard refraction: 1013.25 hPa, 10 °C,
// relative humidity 0.5, wavelength 0.55 µm. Above 15° it is ERFA's
// A tan z + B tan³ z; that model stops growing below about 3° (ERFA holds it
// at its value there), where the refraction of the horizon is half a degree,
// so below 12° it is Sæmundsson's formula for low altitudes, scaled to the
// same pressure and temperature, and in between the one passes into the other.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <array>

namespace tarel::plan {

using Instant = double;  // seconds since 1970-01-01 00:00 UTC

struct Site {
  double latitude_deg = 0;   // north positive
  double longitude_deg = 0;  // east positive
};

// A direction in the celestial intermediate system (CIRS) of the night.
struct IntermediatePlace {
  double ra_rad = 0;
  double dec_rad = 0;
};

class NightSky {
 public:
  // The parameters for the night around `reference`.
  NightSky(const Site& site, Instant reference);

  // A catalogue place (ICRS, J2000, degrees) as seen from the Earth's centre
  // in the night's intermediate system: precession, nutation, aberration and
  // light deflection.
  IntermediatePlace place_of(double ra_deg, double dec_deg) const;

  // The local hour angle of a place at a moment, not reduced.
  double hour_angle_rad(const IntermediatePlace& place, Instant t) const;
  // Its rate: the Earth's rotation.
  static double hour_angle_rate_rad_per_s();

  // The cosine of the hour angle at which the place's geometric altitude is
  // altitude_deg (beyond ±1 when it is never that high or never that low).
  double cos_hour_angle_at(const IntermediatePlace& place, double altitude_deg) const;
  // The observed altitude (degrees) at a moment, with refraction.
  double observed_altitude(const IntermediatePlace& place, Instant t) const;
  // The geometric altitude (degrees) at which the observed altitude is
  // `observed_deg`: what refraction lifts to it.
  double geometric_for_observed(double observed_deg) const;
  // The refraction (degrees) that lifts a geometric altitude (degrees).
  double refraction_deg(double geometric_deg) const;

  // The Sun's centre: its altitude (degrees, without refraction, as twilight
  // is defined) and its direction from the Earth's centre (GCRS unit vector).
  double sun_altitude(Instant t) const;
  std::array<double, 3> sun_direction(Instant t) const;
  // The Moon as seen from the site. Its upper limb's altitude (degrees) as
  // the almanacs reckon moonrise and moonset: the geometric altitude of the
  // centre, its semidiameter and the standard 34′ of refraction at the
  // horizon, so that the Moon is up while this is above 0. And the unit
  // vector of its centre in the intermediate system.
  double moon_upper_limb_altitude(Instant t) const;
  std::array<double, 3> moon_topocentric(Instant t) const;
  // The Moon from the Earth's centre (GCRS, au).
  std::array<double, 3> moon_geocentric(Instant t) const;

 private:
  // The parameters at a moment, with the refraction constants of ERFA's
  // model or without refraction.
  eraASTROM at(Instant t, bool erfa_refraction) const;
  void tt_of(Instant t, double& tt1, double& tt2) const;
  // The altitude (degrees) of an intermediate place, with the refraction
  // that the parameters hold.
  double altitude_of(const eraASTROM& astrom, double ra_rad, double dec_rad) const;
  // The Moon's centre from the site: unit vector (intermediate system) and
  // distance (metres).
  std::array<double, 3> moon_from_site(Instant t, double& distance_m) const;

  std::array<double, 3> sun_direction_from_theory(Instant t) const;

  Site site_;
  // The Sun's direction every two hours across the night's day, between
  // which it is interpolated: it moves a twelfth of a degree in two hours,
  // and the chord strays from the arc by under a tenth of an arcsecond (a
  // hundredth of a second in the twilight's times), while each evaluation of
  // the Earth's orbit costs thousands of terms.
  static constexpr double sun_step_s = 7200;
  static constexpr int sun_points = 15;
  Instant sun_first_ = 0;
  std::array<std::array<double, 3>, sun_points> sun_points_{};
  eraASTROM astrom_{};  // at the reference moment, with the refraction constants of ERFA's model
  double tt_minus_utc_ = 69.184;
};

// Whole Julian days and the fraction (ERFA's two-part form) of a moment.
void julian_date(Instant t, double& d1, double& d2);

}  // namespace tarel::plan
