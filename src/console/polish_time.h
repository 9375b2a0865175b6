// Polish time for the console: the clock's civil time (CET and CEST), the
// clock of the search form, from the rule of Poland's zone that the time-zone
// library builds in (time_zone/time_zone.h: polish_time_zone), so that it
// does not depend on the machine's own zone, on TZ or on whether any
// time-zone data is installed; the form's first guess of its summer-time
// box by the month; and the breakdown of any zone's wall-clock time into the
// date and time of day, which the tools share with the clock.
#pragma once

#include <chrono>

#include "console/terminal.h"

namespace tarel {

// Central European Time (UTC+1), and Central European Summer Time (UTC+2)
// from the last Sunday of March, 01:00 UTC (02:00 becomes 03:00), to the last
// Sunday of October, 01:00 UTC (03:00 becomes 02:00).
LocalTime polish_civil_time(std::chrono::sys_seconds utc);

// A zone's wall-clock time (TimeZone::local_time) as its calendar date and
// time of day.
LocalTime civil_fields(std::chrono::local_seconds local);

// The search form's own rule for its summer-time box (L or Z) on the first
// search of a run: summer time from March to October, both included, by the
// month alone. It does not look at the change-over days, so from 1 March to
// the last Sunday of March and from the last Sunday of October to its end it
// disagrees with the clock's rule above; the time editor flips the box.
bool is_polish_summer_time_month(int month);

}  // namespace tarel
