#include "tools/plan/table_clock.h"

#include <algorithm>
#include <cmath>

#include "messages/translation.h"
#include "tools/plan/number_texts.h"
#include "tools/plan/plan_times.h"

namespace tarel::plan_tool {

namespace {

using plan::Instant;

Instant to_minute(Instant t) { return std::round(t / 60) * 60; }

}  // namespace

TableClock::TableClock(const tz::TimeZone& zone, const plan::Interval& dark) : zone_(zone) {
  using namespace std::chrono;
  // A change up to two hours outside the night can still mark its edges.
  for (sys_seconds change : zone.offset_changes(second_of(dark.start) - hours{2}, second_of(dark.end) + hours{2})) {
    const tz::ZoneClock &before = zone.clock_at(change - seconds{1}), &after = zone.clock_at(change);
    seconds size = after.offset > before.offset ? after.offset - before.offset : before.offset - after.offset;
    Span span{change - size, change + size, std::max(before.offset, after.offset),
              (after.offset > before.offset ? after : before).abbreviation,
              (after.offset > before.offset ? before : after).abbreviation};
    if (span.to > second_of(dark.start) && span.from <= second_of(dark.end) + seconds{1}) spans_.push_back(span);
  }
}

void TableClock::append_hour_minute(std::string& out, Instant t) const {
  Instant minute = to_minute(t);
  ClockTime c = clock_time(minute, zone_);
  append_two_digits(out, c.local.hour);
  out += ':';
  append_two_digits(out, c.local.minute);
  out += mark(minute);
}

std::string TableClock::hour_minute(Instant t) const {
  std::string out;
  append_hour_minute(out, t);
  return out;
}

std::string TableClock::bare_hour_minute(Instant t) const {
  ClockTime c = clock_time(to_minute(t), zone_);
  std::string out;
  append_two_digits(out, c.local.hour);
  out += ':';
  append_two_digits(out, c.local.minute);
  return out;
}

std::string TableClock::hour_label(Instant t) const { return std::to_string(hour_of(t)) + mark(t); }

int TableClock::hour_of(Instant t) const { return clock_time(t, zone_).local.hour; }

std::string TableClock::abbreviation(Instant t) const { return clock_time(to_minute(t), zone_).clock->abbreviation; }

std::string TableClock::day_month(Instant t) const {
  ClockTime c = clock_time(t, zone_);
  std::string out;
  append_two_digits(out, c.local.day);
  out += '.';
  append_two_digits(out, c.local.month);
  return out;
}

std::string TableClock::legend() const {
  if (spans_.empty()) return "";
  return fill(tr("{} = {}, {} = {}"), {tr("L"), spans_[0].summer_zone, tr("Z"), spans_[0].other_zone});
}

const char* TableClock::mark(Instant t) const {
  using namespace std::chrono;
  sys_seconds s = nearest_second(t);
  for (const Span& span : spans_)
    if (s >= span.from && s < span.to) return zone_.clock_at(s).offset == span.summer_offset ? tr("L") : tr("Z");
  return "";
}

}  // namespace tarel::plan_tool
