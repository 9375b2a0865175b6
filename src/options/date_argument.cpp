#include "options/date_argument.h"

#include <chrono>

#include "options/number_argument.h"

namespace tarel {

std::optional<CalendarDate> parse_date_argument(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto y = parse_whole(text.substr(0, 4), 1900, 2100);
  auto m = parse_whole(text.substr(5, 2), 1, 12);
  auto d = parse_whole(text.substr(8, 2), 1, 31);
  if (!y || !m || !d) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                  std::chrono::day{static_cast<unsigned>(*d)}};
  if (!ymd.ok()) return std::nullopt;
  return CalendarDate{*y, *m, *d};
}

std::optional<ClockTime> parse_clock_time(std::string_view text) {
  ClockTime time;
  if (text.size() == 6) {
    switch (text.back()) {
      case 'L':
      case 'S':
        time.summer = true;
        break;
      case 'Z':
      case 'W':
        time.summer = false;
        break;
      default:
        return std::nullopt;
    }
    text.remove_suffix(1);
  }
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  auto h = parse_whole(text.substr(0, 2), 0, 23);
  auto m = parse_whole(text.substr(3, 2), 0, 59);
  if (!h || !m) return std::nullopt;
  time.hour = *h;
  time.minute = *m;
  return time;
}

}  // namespace tarel
