// Moments on the clock of a zone, as the plan writes them.
#pragma once

#include <chrono>
#include <string>

#include "console/terminal.h"
#include "plan/night_sky.h"
#include "time_zone/time_zone.h"

namespace tarel::plan_tool {

// The whole second a moment falls in, and the whole second nearest it.
std::chrono::sys_seconds second_of(plan::Instant t);
std::chrono::sys_seconds nearest_second(plan::Instant t);

// A moment, rounded to the whole second, on the zone's clock.
struct ClockTime {
  LocalTime local;
  const tz::ZoneClock* clock = nullptr;  // the zone's clock then: its offset and abbreviation
};

ClockTime clock_time(plan::Instant t, const tz::TimeZone& zone);

// A moment as an ISO 8601 time with seconds and the offset of the zone's
// clock then (+01:00, +10:00, -05:00; -00:44:30 for an offset of seconds, as
// some zones had before 1972), or "Z" in universal time.
void append_iso_time(std::string& out, plan::Instant t, const tz::TimeZone& zone);
std::string iso_time(plan::Instant t, const tz::TimeZone& zone);

}  // namespace tarel::plan_tool
