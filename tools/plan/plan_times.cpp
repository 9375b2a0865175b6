#include "tools/plan/plan_times.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "console/polish_time.h"
#include "tools/plan/number_texts.h"

namespace tarel::plan_tool {

std::chrono::sys_seconds second_of(plan::Instant t) {
  return std::chrono::sys_seconds{std::chrono::seconds{static_cast<long long>(std::floor(t))}};
}

std::chrono::sys_seconds nearest_second(plan::Instant t) {
  return std::chrono::sys_seconds{std::chrono::seconds{static_cast<long long>(std::llround(t))}};
}

ClockTime clock_time(plan::Instant t, const tz::TimeZone& zone) {
  using namespace std::chrono;
  // Whole seconds, rounded, so that 19:04:59.7 is shown as 19:05:00.
  sys_seconds s = nearest_second(t);
  const tz::ZoneClock& clock = zone.clock_at(s);
  ClockTime c;
  c.local = civil_fields(local_seconds{(s + clock.offset).time_since_epoch()});
  c.clock = &clock;
  return c;
}

void append_iso_time(std::string& out, plan::Instant t, const tz::TimeZone& zone) {
  ClockTime c = clock_time(t, zone);
  const LocalTime& l = c.local;
  for (int digits = 1000; digits > 1 && l.year < digits && l.year >= 0; digits /= 10) out += '0';
  append_integer(out, l.year);
  out += '-';
  append_two_digits(out, l.month);
  out += '-';
  append_two_digits(out, l.day);
  out += 'T';
  append_two_digits(out, l.hour);
  out += ':';
  append_two_digits(out, l.minute);
  out += ':';
  append_two_digits(out, l.second);
  if (zone.is_utc()) {
    out += 'Z';
    return;
  }
  long offset = static_cast<long>(c.clock->offset.count()), size = std::labs(offset);
  out += offset < 0 ? '-' : '+';
  append_two_digits(out, static_cast<int>(size / 3600));
  out += ':';
  append_two_digits(out, static_cast<int>(size / 60 % 60));
  if (size % 60 != 0) {
    out += ':';
    append_two_digits(out, static_cast<int>(size % 60));
  }
}

std::string iso_time(plan::Instant t, const tz::TimeZone& zone) {
  std::string out;
  append_iso_time(out, t, zone);
  return out;
}

}  // namespace tarel::plan_tool
