// The observer's latitude and local sidereal time for one search run, and the
// test whether a star stands at least about 18 degrees above the horizon.
//
// The model is deliberately compact: a fixed zone one hour ahead of universal
// time (two in summer time), a day count from the September equinox over a
// 365-day year, and a linear sidereal-time formula. No year, no precession.
#pragma once

#include <cstdint>

#include "catalogue/star_record.h"
#include "search/search_criteria.h"

namespace tarel {

struct SiderealContext {
  double latitude_degrees = 0;  // phi: north positive, south negative
  double sidereal_hours = 0;    // theta: reduced by 24 at most once, may be negative
};

// Days since 21 September in a year of 365 days without a leap day: 0 on
// 21 September, 364 on 20 September; 29 February counts as 1 March.
std::uint16_t days_since_equinox(std::uint16_t day, std::uint16_t month);

// Computed once per run, from the site, date and time of the criteria.
SiderealContext compute_sidereal_context(const SearchCriteria& criteria);

// The sine of the altitude below which a star does not count as visible:
// sin 17.999 degrees, so that a star exactly 18 degrees high passes.
inline constexpr double altitude_sine_limit = 0.309;

// True when the sine of the star's altitude is at least altitude_sine_limit.
bool is_above_altitude_limit(const StarRecord& star, const SiderealContext& context);

}  // namespace tarel
