#include "tools/log/observation_time.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "console/polish_time.h"
#include "messages/translation.h"

namespace tarel::log_tool {

namespace {

using namespace std::chrono;

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

std::string date_text(const CalendarDate& d) { return two(d.day) + "." + two(d.month) + "." + std::to_string(d.year); }
std::string time_text(const ClockTime& t) { return two(t.hour) + ":" + two(t.minute); }

CalendarDate date_of(local_days day) {
  year_month_day ymd{day};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

local_seconds local_moment(const CalendarDate& d, const ClockTime& t) {
  const local_days date{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
  return date + hours{t.hour} + minutes{t.minute};
}

// The moments at which the zone's clock shows that local time: one, none
// where the clock skips it, two where it shows it twice.
std::vector<sys_seconds> moments_showing(local_seconds local, const tz::TimeZone& zone) {
  const sys_seconds as_if_utc{local.time_since_epoch()};
  std::set<seconds> offsets;
  for (hours around : {hours{-26}, hours{0}, hours{26}}) offsets.insert(zone.clock_at(as_if_utc + around).offset);
  std::vector<sys_seconds> moments;
  for (seconds offset : offsets)
    if (zone.clock_at(as_if_utc - offset).offset == offset) moments.push_back(as_if_utc - offset);
  std::sort(moments.begin(), moments.end());
  return moments;
}

Result<sys_seconds> moment_on(const CalendarDate& date, const ClockTime& time, const tz::TimeZone& zone) {
  const std::vector<sys_seconds> moments = moments_showing(local_moment(date, time), zone);
  const std::string when = date_text(date) + " " + time_text(time);
  if (moments.empty())
    return Refusal{fill(tr("{} nie istnieje w strefie {}: zegar przeskakuje wtedy tę godzinę"), {when, zone.name()})};
  if (time.summer) {
    for (sys_seconds m : moments)
      if (zone.clock_at(m).summer == *time.summer) return m;
    return Refusal{fill(tr("{}: zegar strefy {} nie jest wtedy na czasie {}"),
                        {when, zone.name(), *time.summer ? tr("letnim") : tr("zimowym")})};
  }
  if (moments.size() > 1) {
    const tz::ZoneClock &first = zone.clock_at(moments[0]), &second = zone.clock_at(moments[1]);
    const std::string letter_first = first.summer ? tr("L") : tr("Z"),
                      letter_second = second.summer ? tr("L") : tr("Z");
    return Refusal{fill(tr("{} jest w strefie {} dwa razy: podaj {}{} ({}) albo {}{} ({})"),
                        {when, zone.name(), time_text(time), letter_first, first.abbreviation, time_text(time),
                         letter_second, second.abbreviation})};
  }
  return moments.front();
}

}  // namespace

Result<sys_seconds> observation_moment(const std::optional<CalendarDate>& date, const std::optional<ClockTime>& time,
                                       const tz::TimeZone& zone, sys_seconds now) {
  const sys_seconds this_minute = floor<minutes>(now);
  if (!time) return this_minute;
  sys_seconds moment;
  if (date) {
    auto on_date = moment_on(*date, *time, zone);
    if (!on_date) return on_date;
    moment = *on_date;
  } else {
    // Today's, or yesterday's where today's is still to come.
    const local_days today = floor<days>(zone.local_time(now));
    auto on_today = moment_on(date_of(today), *time, zone);
    if (on_today && *on_today <= this_minute) return *on_today;
    auto on_yesterday = moment_on(date_of(today - days{1}), *time, zone);
    if (!on_yesterday) return on_yesterday;
    moment = *on_yesterday;
  }
  if (moment > this_minute)
    return Refusal{
        fill(tr("{} jeszcze nie nadeszła: obserwacja nie może być z przyszłości"), {day_and_minute(moment, zone)})};
  return moment;
}

observing::DateTime log_time(sys_seconds t, const tz::TimeZone& zone) {
  const seconds offset = zone.clock_at(t).offset;
  const LocalTime local = civil_fields(zone.local_time(t));
  observing::DateTime d;
  d.year = local.year;
  d.month = local.month;
  d.day = local.day;
  d.hour = local.hour;
  d.minute = local.minute;
  d.second = local.second;
  d.utc_offset_minutes = static_cast<int>(duration_cast<minutes>(offset).count());
  return d;
}

std::string day_and_minute(sys_seconds t, const tz::TimeZone& zone) {
  const observing::DateTime d = log_time(t, zone);
  return day_text(d) + " " + minute_text(d);
}

std::string day_text(const observing::DateTime& t) { return date_text({t.year, t.month, t.day}); }
std::string minute_text(const observing::DateTime& t) { return time_text({t.hour, t.minute, std::nullopt}); }

}  // namespace tarel::log_tool
