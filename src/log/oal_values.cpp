#include "log/oal_values.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tarel::observing {
namespace {

constexpr std::pair<std::string_view, StarColour> star_colours[] = {
    {"white", StarColour::white},   {"red", StarColour::red},     {"orange", StarColour::orange},
    {"yellow", StarColour::yellow}, {"green", StarColour::green}, {"blue", StarColour::blue}};

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The number of the digits at text[at..at+count), all of which must be
// digits.
std::optional<int> digits_at(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size() || !all_digits(text.substr(at, count))) return std::nullopt;
  int n = 0;
  for (char c : text.substr(at, count)) n = n * 10 + (c - '0');
  return n;
}

bool valid_day(int year, int month, int day) {
  using namespace std::chrono;
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

// "Z", "+hh:mm" or "-hh:mm" (within 14 hours, as XML Schema allows).
std::optional<int> parse_offset(std::string_view text) {
  if (text == "Z") return 0;
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  std::optional<int> hours = digits_at(text, 1, 2);
  std::optional<int> minutes = digits_at(text, 4, 2);
  if (!hours || !minutes || *minutes > 59 || *hours * 60 + *minutes > 14 * 60) return std::nullopt;
  int offset = *hours * 60 + *minutes;
  return text[0] == '-' ? -offset : offset;
}

}  // namespace

std::string_view without_space(std::string_view text) {
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<bool> parse_boolean(std::string_view text) {
  text = without_space(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<double> parse_double(std::string_view text) {
  text = without_space(text);
  if (text == "INF" || text == "+INF") return std::numeric_limits<double>::infinity();
  if (text == "-INF") return -std::numeric_limits<double>::infinity();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.starts_with('+')) return std::nullopt;
  // from_chars would take "inf" and "nan" in any case, which XML Schema does not.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string format_double(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

std::optional<int> parse_integer(std::string_view text) {
  text = without_space(text);
  bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (!all_digits(text)) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int>::max() + 1LL) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<DateTime> parse_date_time(std::string_view text) {
  text = without_space(text);
  // YYYY-MM-DDThh:mm:ss
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  DateTime t;
  std::optional<int> fields[] = {digits_at(text, 0, 4),  digits_at(text, 5, 2),  digits_at(text, 8, 2),
                                 digits_at(text, 11, 2), digits_at(text, 14, 2), digits_at(text, 17, 2)};
  for (const auto& field : fields)
    if (!field) return std::nullopt;
  t.year = *fields[0];
  t.month = *fields[1];
  t.day = *fields[2];
  t.hour = *fields[3];
  t.minute = *fields[4];
  t.second = *fields[5];
  if (t.year < 1 || t.month < 1 || t.month > 12 || !valid_day(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 ||
      t.second > 59)
    return std::nullopt;
  std::string_view rest = text.substr(19);
  if (rest.starts_with('.')) {
    std::size_t digits = 1;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 1) return std::nullopt;
    t.fraction = std::string(rest.substr(1, digits - 1));
    rest.remove_prefix(digits);
  }
  if (!rest.empty()) {
    t.utc_offset_minutes = parse_offset(rest);
    if (!t.utc_offset_minutes) return std::nullopt;
  }
  return t;
}

std::string format_date_time(const DateTime& t) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string text = buffer;
  if (!t.fraction.empty()) text += "." + t.fraction;
  if (t.utc_offset_minutes) {
    int offset = *t.utc_offset_minutes;
    if (offset == 0) return text + "Z";
    int magnitude = offset < 0 ? -offset : offset;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    text += buffer;
  }
  return text;
}

std::optional<AngleUnit> parse_angle_unit(std::string_view text) {
  for (AngleUnit unit : {AngleUnit::arcsec, AngleUnit::arcmin, AngleUnit::deg, AngleUnit::rad})
    if (text == angle_unit_text(unit)) return unit;
  return std::nullopt;
}

std::string_view angle_unit_text(AngleUnit unit) {
  switch (unit) {
    case AngleUnit::arcsec:
      return "arcsec";
    case AngleUnit::arcmin:
      return "arcmin";
    case AngleUnit::rad:
      return "rad";
    case AngleUnit::deg:
      break;
  }
  return "deg";
}

std::optional<StarColour> parse_star_colour(std::string_view text) {
  for (const auto& [name, colour] : star_colours)
    if (text == name) return colour;
  return std::nullopt;
}

std::string_view star_colour_text(StarColour colour) {
  for (const auto& [name, c] : star_colours)
    if (c == colour) return name;
  return "white";
}

long long local_minutes(const DateTime& t) {
  using namespace std::chrono;
  sys_days day = year_month_day{std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
                                std::chrono::day{static_cast<unsigned>(t.day)}};
  return static_cast<long long>(day.time_since_epoch().count()) * 1440 + t.hour * 60 + t.minute;
}

std::optional<long long> utc_minutes(const DateTime& t) {
  if (!t.utc_offset_minutes) return std::nullopt;
  return local_minutes(t) - *t.utc_offset_minutes;
}

long long order_minutes(const DateTime& t) { return utc_minutes(t).value_or(local_minutes(t)); }

bool same_minute(const DateTime& a, const DateTime& b) {
  std::optional<long long> a_utc = utc_minutes(a);
  std::optional<long long> b_utc = utc_minutes(b);
  if (a_utc && b_utc) return *a_utc == *b_utc;
  return local_minutes(a) == local_minutes(b);
}

}  // namespace tarel::observing
