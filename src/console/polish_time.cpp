#include "console/polish_time.h"

#include "time_zone/time_zone.h"

namespace tarel {

using namespace std::chrono;

bool is_polish_summer_time_month(int month) { return month >= 3 && month <= 10; }

LocalTime polish_civil_time(sys_seconds utc) { return civil_fields(tz::polish_time_zone().local_time(utc)); }

LocalTime civil_fields(local_seconds local) {
  local_days day = floor<days>(local);
  year_month_day date{day};
  hh_mm_ss of_day{local - day};
  LocalTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(of_day.hours().count());
  t.minute = static_cast<int>(of_day.minutes().count());
  t.second = static_cast<int>(of_day.seconds().count());
  return t;
}

}  // namespace tarel
