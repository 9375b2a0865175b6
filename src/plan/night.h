// The night of one evening's date at a site: the dark window, the Sun's
// lowest point and the Moon.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/night_sky.h"

namespace tarel::plan {

// How dark the sky must be: the Sun's centre 6, 12 or 18 degrees below the
// horizon, without refraction.
enum class Darkness : std::uint8_t { civil, nautical, astronomical };

double sun_altitude_deg(Darkness darkness);

struct CivilDate {
  int year = 2000, month = 1, day = 1;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct Interval {
  Instant start = 0, end = 0;
};

struct Night {
  // The dark window: from the Sun's centre sinking below the darkness
  // altitude in the evening to its rising above it in the morning. When the
  // Sun never gets that low (reached false), the two darkest hours, an hour
  // either side of the Sun's lowest point, as long as the sky is at least
  // civilly dark then; when it is not even that (too_bright), nothing is
  // planned, and the window is empty, at the Sun's lowest point.
  Interval dark;
  bool reached = true;
  bool too_bright = false;
  double sun_lowest_altitude_deg = 0;
  Instant sun_lowest_time = 0;
  // The Moon at the middle of the dark window, and when it is up within the
  // window: from the moment its upper limb rises to the moment it sets, as
  // the almanacs reckon them (moon_upper_limb_altitude above 0).
  double moon_illuminated_fraction = 0;
  bool moon_waxing = true;
  std::vector<Interval> moon_up;
};

// Half the window used when the darkness is not reached.
inline constexpr double unreached_half_window_s = 3600;

// From the local noon of `evening` (by the site's longitude) to the next
// one: the span searched for the night.
Interval night_span(const Site& site, const CivilDate& evening);

Night compute_night(const NightSky& sky, const Site& site, const CivilDate& evening, double darkness_altitude_deg);

}  // namespace tarel::plan
