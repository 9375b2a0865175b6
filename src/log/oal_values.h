// The text forms of OAL's values (XML Schema's double, integer and dateTime,
// OAL's angle units), read as the schema allows them and written so that
// they read back as the same value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "log/observing_log.h"

namespace tarel::observing {

// The text without the white space around it, which XML Schema collapses
// in every value but a string.
std::string_view without_space(std::string_view text);

// xsd:boolean: "true", "false", "1", "0".
std::optional<bool> parse_boolean(std::string_view text);

// xsd:double: "5.30", " +1e3 ", "INF", "NaN". None for what is not one.
std::optional<double> parse_double(std::string_view text);
// The shortest text that reads back as the same double; INF, -INF, NaN.
std::string format_double(double value);

// xsd:integer within int: "+05", "-60". None beyond int or for what is not one.
std::optional<int> parse_integer(std::string_view text);

// xsd:dateTime with a four-digit year and an hour below 24:
// "2026-08-15T22:30:00+02:00", "2006-07-18T21:50:00.5Z",
// "2006-07-18T21:50:00". None for any other.
std::optional<DateTime> parse_date_time(std::string_view text);
// "2026-08-15T22:30:00+02:00"; "Z" for an offset of 0.
std::string format_date_time(const DateTime& time);

std::optional<AngleUnit> parse_angle_unit(std::string_view text);
std::string_view angle_unit_text(AngleUnit unit);

// OAL's colours of a double star's components: "white", "red", ...
std::optional<StarColour> parse_star_colour(std::string_view text);
std::string_view star_colour_text(StarColour colour);

// Minutes since 1970-01-01 00:00 of the date and time as they stand, and the
// same taken to universal time where the offset is known.
long long local_minutes(const DateTime& time);
std::optional<long long> utc_minutes(const DateTime& time);
// Minutes on one scale for ordering: universal time where the offset is
// known, else the time as written.
long long order_minutes(const DateTime& time);
// Whether two times fall in the same minute: as universal time where both
// give their offset, as written where either does not.
bool same_minute(const DateTime& a, const DateTime& b);

}  // namespace tarel::observing
