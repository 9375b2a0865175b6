#include "plan/night.h"

#include <chrono>
#include <cmath>

namespace tarel::plan {

namespace {

constexpr double step_s = 600;       // the grid the crossings are looked for on
constexpr double precision_s = 0.5;  // how closely a crossing is pinned down

// The moment within [a, b] at which f - level changes sign (f(a) and f(b) on
// either side of the level), by bisection.
template <class F>
Instant crossing(F f, double level, Instant a, Instant b) {
  bool a_above = f(a) >= level;
  while (b - a > precision_s) {
    Instant m = (a + b) / 2;
    if ((f(m) >= level) == a_above) {
      a = m;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

// The moment of the smallest f within [a, b], where f has one minimum there:
// golden-section search.
template <class F>
Instant minimum(F f, Instant a, Instant b) {
  const double r = (std::sqrt(5.0) - 1) / 2;
  Instant c = b - r * (b - a), d = a + r * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > precision_s) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - r * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + r * (b - a);
      fd = f(d);
    }
  }
  return (a + b) / 2;
}

// The intervals within [start, end] in which f is above the level.
template <class F>
std::vector<Interval> intervals_above(F f, double level, Instant start, Instant end) {
  std::vector<Interval> out;
  Instant t = start;
  double value = f(t);
  bool above = value > level;
  Instant opened = start;
  while (t < end) {
    Instant next = std::fmin(t + step_s, end);
    bool next_above = f(next) > level;
    if (next_above != above) {
      Instant x = crossing(f, level, t, next);
      if (above) out.push_back({opened, x});
      opened = x;
      above = next_above;
    }
    t = next;
  }
  if (above) out.push_back({opened, end});
  return out;
}

}  // namespace

Interval night_span(const Site& site, const CivilDate& evening) {
  using namespace std::chrono;
  sys_days day = year{evening.year} / month{static_cast<unsigned>(evening.month)} /
                 std::chrono::day{static_cast<unsigned>(evening.day)};
  double midnight = static_cast<double>(duration_cast<seconds>(day.time_since_epoch()).count());
  double noon = midnight + 43200 - site.longitude_deg / 15.0 * 3600;
  return {noon, noon + 86400};
}

double sun_altitude_deg(Darkness darkness) {
  switch (darkness) {
    case Darkness::civil:
      return -6;
    case Darkness::astronomical:
      return -18;
    case Darkness::nautical:
      break;
  }
  return -12;
}

namespace {

struct LowestSun {
  Instant time = 0;
  double altitude_deg = 0;
};

// The Sun's lowest point in the span: the grid's lowest moment, refined.
LowestSun lowest_sun(const NightSky& sky, const Interval& span) {
  auto sun = [&](Instant t) { return sky.sun_altitude(t); };
  Instant lowest = span.start;
  double lowest_altitude = sun(lowest);
  for (Instant t = span.start + step_s; t <= span.end; t += step_s) {
    double altitude = sun(t);
    if (altitude < lowest_altitude) {
      lowest_altitude = altitude;
      lowest = t;
    }
  }
  Instant refined = minimum(sun, std::fmax(span.start, lowest - step_s), std::fmin(span.end, lowest + step_s));
  return {refined, sun(refined)};
}

// The dark window around the Sun's lowest point: from the last sinking
// below the darkness altitude before it to the first rising above it after;
// the two darkest hours where the Sun never gets that low but the sky is at
// least civilly dark; nothing, at the lowest point, where it is brighter.
void find_dark_window(const NightSky& sky, const Interval& span, double darkness_altitude_deg, Night& night) {
  auto sun = [&](Instant t) { return sky.sun_altitude(t); };
  night.reached = night.sun_lowest_altitude_deg < darkness_altitude_deg;
  // Not even civilly dark at its lowest: too bright to plan.
  night.too_bright = !night.reached && night.sun_lowest_altitude_deg >= sun_altitude_deg(Darkness::civil);
  if (night.too_bright) {
    night.dark = {night.sun_lowest_time, night.sun_lowest_time};
    return;
  }
  if (!night.reached) {
    night.dark = {night.sun_lowest_time - unreached_half_window_s, night.sun_lowest_time + unreached_half_window_s};
    return;
  }
  Instant evening_cross = span.start, morning_cross = span.end;
  for (Instant t = night.sun_lowest_time; t > span.start; t -= step_s) {
    Instant before = std::fmax(span.start, t - step_s);
    if (sun(before) >= darkness_altitude_deg) {
      evening_cross = crossing(sun, darkness_altitude_deg, before, t);
      break;
    }
  }
  for (Instant t = night.sun_lowest_time; t < span.end; t += step_s) {
    Instant after = std::fmin(span.end, t + step_s);
    if (sun(after) >= darkness_altitude_deg) {
      morning_cross = crossing(sun, darkness_altitude_deg, t, after);
      break;
    }
  }
  night.dark = {evening_cross, morning_cross};
}

// The Moon of the night: its phase from the angle Sun-Earth-Moon at the
// middle of the dark window, waxing while it stands east of the Sun, and
// when it is up within the window.
void find_moon(const NightSky& sky, Night& night) {
  Instant middle = (night.dark.start + night.dark.end) / 2;
  std::array<double, 3> s = sky.sun_direction(middle);
  std::array<double, 3> m = sky.moon_geocentric(middle);
  double moon_distance = 0, moon_unit[3];
  eraPn(m.data(), &moon_distance, moon_unit);
  double elongation_rad = eraSepp(s.data(), moon_unit);
  // Sun-Moon distance seen from the Moon: the phase angle, with the Sun at 1 au.
  double phase_angle_rad = std::atan2(std::sin(elongation_rad), moon_distance - std::cos(elongation_rad));
  night.moon_illuminated_fraction = (1 + std::cos(phase_angle_rad)) / 2;
  double cross[3];
  eraPxp(s.data(), moon_unit, cross);
  const double obliquity_rad = 23.4393 * ERFA_DD2R;
  night.moon_waxing = -cross[1] * std::sin(obliquity_rad) + cross[2] * std::cos(obliquity_rad) > 0;

  if (!night.too_bright)
    night.moon_up = intervals_above([&](Instant t) { return sky.moon_upper_limb_altitude(t); }, 0.0, night.dark.start,
                                    night.dark.end);
}

}  // namespace

Night compute_night(const NightSky& sky, const Site& site, const CivilDate& evening, double darkness_altitude_deg) {
  Interval span = night_span(site, evening);
  Night night;
  LowestSun lowest = lowest_sun(sky, span);
  night.sun_lowest_time = lowest.time;
  night.sun_lowest_altitude_deg = lowest.altitude_deg;
  find_dark_window(sky, span, darkness_altitude_deg, night);
  find_moon(sky, night);
  return night;
}

}  // namespace tarel::plan
