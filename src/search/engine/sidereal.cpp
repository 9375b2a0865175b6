#include "search/engine/sidereal.h"

#include <array>
#include <cmath>
#include <numbers>

#include "catalogue/star_place.h"

namespace tarel {

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180.0;

// Hours of sidereal time gained per day over solar time.
constexpr double sidereal_hours_per_day = 0.06571;
// Sidereal hours per solar hour.
constexpr double sidereal_rate = 1.00274;
// The criteria's clock runs one hour ahead of universal time in winter time.
constexpr double zone_hours = 1.0;

double sexagesimal(std::uint16_t whole, std::uint16_t minutes, std::uint16_t seconds) {
  return whole + minutes / 60.0 + seconds / 3600.0;
}

}  // namespace

std::uint16_t days_since_equinox(std::uint16_t day, std::uint16_t month) {
  // The count at day 0 of each month (January first); September is split at the
  // equinox below.
  static constexpr std::array<int, 13> month_offset = {0, 101, 132, 160, 191, 221, 252, 282, 313, 344, 9, 40, 70};
  int d = day;
  if (month == 9) {
    if (d >= 21) return static_cast<std::uint16_t>(d - 21);
    return static_cast<std::uint16_t>(d + 344);
  }
  // The date editors and the clock give months 1 to 12 only; anything else is
  // counted from the equinox so that the result stays defined.
  if (month < 1 || month > 12) return static_cast<std::uint16_t>(d);
  return static_cast<std::uint16_t>(d + month_offset[month]);
}

SiderealContext compute_sidereal_context(const SearchCriteria& c) {
  SiderealContext context;

  // The hemisphere box of the form decides the latitude's sign: an observer who
  // enters 33 degrees S stands at -33 degrees, and stars of the far northern sky
  // must not pass as visible for them. The sidereal time does not depend on it.
  double phi = sexagesimal(c.site.lat_deg, c.site.lat_min, c.site.lat_sec);
  context.latitude_degrees = c.site.north ? phi : -phi;

  double advance = days_since_equinox(c.date.day, c.date.month) * sidereal_hours_per_day;

  double local_time = sexagesimal(c.time.hour, c.time.minute, c.time.second);
  if (c.time.summer_time) local_time -= 1.0;
  // May be negative shortly after midnight; it is used as it is, with the same
  // day count, since only the cosine of the hour angle matters.
  double universal_time = local_time - zone_hours;

  double longitude_hours = sexagesimal(c.site.lon_deg, c.site.lon_min, c.site.lon_sec) / 360.0 * 24.0;
  if (c.site.east) longitude_hours = -longitude_hours;

  double theta = universal_time * sidereal_rate + advance - longitude_hours;
  if (theta > 24.0) theta -= 24.0;
  context.sidereal_hours = theta;
  return context;
}

bool is_above_altitude_limit(const StarRecord& star, const SiderealContext& context) {
  double delta = declination_degrees(star) * radians_per_degree;
  double hour_angle = (context.sidereal_hours - right_ascension_hours(star)) / 24.0 * 360.0 * radians_per_degree;
  double phi = context.latitude_degrees * radians_per_degree;
  double sine_altitude = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hour_angle);
  return sine_altitude >= altitude_sine_limit;
}

}  // namespace tarel
