// The moment of an observation: the date and time the user gives, on the
// clock of the zone of the times (Polish civil time unless --tz or --utc
// names another, as tarel-plan has it), or now.
#pragma once

#include <chrono>
#include <optional>

#include "base/result.h"
#include "log/observing_log.h"
#include "options/date_argument.h"
#include "time_zone/time_zone.h"

namespace tarel::log_tool {

// The moment of the date and time on the zone's clock. A time alone is of
// the last day on which it has come (an observation logged after midnight
// at 23:10 is of the evening before); neither is now, to the minute. Refused
// with the reason for a time that the clock skips, one that it shows twice
// and that has no letter to say which (02:30L or 02:30Z), one whose letter
// is not the clock's then, and a moment yet to come.
Result<std::chrono::sys_seconds> observation_moment(const std::optional<CalendarDate>& date,
                                                    const std::optional<ClockTime>& time, const tz::TimeZone& zone,
                                                    std::chrono::sys_seconds now);

// The moment as the log writes it: the date and time on the zone's clock,
// with its offset then.
observing::DateTime log_time(std::chrono::sys_seconds t, const tz::TimeZone& zone);

// "15.08.2026 22:30" on the zone's clock.
std::string day_and_minute(std::chrono::sys_seconds t, const tz::TimeZone& zone);

// "15.08.2026" and "22:30": a log's date and time as they stand.
std::string day_text(const observing::DateTime& t);
std::string minute_text(const observing::DateTime& t);

}  // namespace tarel::log_tool
