#include "search/form/search_defaults.h"

namespace tarel {

namespace {

// Summer time is assumed from March to October, both included; the change-over
// days themselves are not looked at.
std::uint8_t summer_time_for_month(std::uint16_t month) { return month >= 3 && month <= 10 ? 1 : 0; }

}  // namespace

void set_observation_time(SearchCriteria& c, const LocalTime& now) {
  c.obs_hour = static_cast<std::uint16_t>(now.hour);
  c.obs_minute = static_cast<std::uint16_t>(now.minute);
  c.obs_second = static_cast<std::uint16_t>(now.second);
  c.obs_year = static_cast<std::uint16_t>(now.year);
  c.obs_month = static_cast<std::uint16_t>(now.month);
  c.obs_day = static_cast<std::uint16_t>(now.day);
}

void init_search_criteria(SearchCriteria& c, const ObserverSettings& s, const LocalTime& now) {
  set_observation_time(c, now);
  c.summer_time = summer_time_for_month(c.obs_month);

  // The site as the settings file holds it, not checked against the editors'
  // ranges: the search uses it as it stands until the user edits it.
  c.lat_deg = s.lat_deg;
  c.lat_min = s.lat_min;
  c.lat_sec = s.lat_sec;
  c.lat_north = s.lat_north;
  c.lon_deg = s.lon_deg;
  c.lon_min = s.lon_min;
  c.lon_sec = s.lon_sec;
  c.lon_east = s.lon_east;

  c.mag1_limit = 6.0;
  c.mag2_limit = 8.0;
  c.max_separation = 60;
  c.constellation_index = 0;
  c.sort_code = 1;
  c.min_aperture = s.aperture_mm;

  c.visible_now = 0;
  c.want_colourful = 0;
  c.want_multiple = 0;
  c.want_test_pair = 0;
  c.show_position_angle = 1;
}

}  // namespace tarel
