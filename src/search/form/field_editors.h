// The editors of the search form's fields. Each works in place inside its
// field's boxes, changes its fields of the criteria directly and returns only
// when its input is complete and valid: there is no way to cancel an edit, and
// Esc means nothing here. Each ends white on black, as the form expects.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "search/search_criteria.h"

namespace tarel {

// Site and time: three numbers, then a choice stepped with Up and Down.
void edit_latitude(Console& console, SearchCriteria& criteria);
void edit_longitude(Console& console, SearchCriteria& criteria);
void edit_time(Console& console, SearchCriteria& criteria);
// Day, month and year, asked again together until they make a date.
void edit_date(Console& console, SearchCriteria& criteria);
// The clock's date and time of day; the summer-time choice is left alone.
void take_clock_time(Console& console, SearchCriteria& criteria);

// The limits, asked again (after a one-second message) until they keep
// mag1_limit <= mag2_limit and a separation the aperture can resolve.
void edit_mag1_limit(Console& console, SearchCriteria& criteria);
void edit_mag2_limit(Console& console, SearchCriteria& criteria);
void edit_max_separation(Console& console, SearchCriteria& criteria);
void edit_min_aperture(Console& console, SearchCriteria& criteria);

// Choices stepped with Up and Down (and, for the constellation, a small
// letter that jumps to the first abbreviation with that initial).
void pick_constellation(Console& console, SearchCriteria& criteria);
void pick_sort_code(Console& console, SearchCriteria& criteria);

// 140 div value, the resolving rule of a telescope: an aperture of D mm
// separates pairs down to about 140 / D arcseconds. A value of 0 gives 140:
// with an aperture of 0 the separations accepted are those above 140.
std::uint16_t resolving_quotient(std::uint16_t value);

// The date rule of the date editor: month 1..12, year and day not 0, the day
// within its month, 29 February in every year divisible by 4.
bool valid_date(std::uint16_t day, std::uint16_t month, std::uint16_t year);

}  // namespace tarel
