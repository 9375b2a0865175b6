#include "tools/plan/number_texts.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include "console/cp852.h"

namespace tarel::plan_tool {

namespace {

// Room for any double to 9 decimals: 309 digits before the point at most.
constexpr std::size_t widest_number = 340;

constexpr double powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// A value within this many units of the last place from a tie is written
// by the exact conversion; any other rounds alike by its scaled product,
// which below quick_limit units errs by less than a ten-millionth of one.
constexpr double tie_margin = 1e-6;
constexpr double quick_limit = 1e9;

// The quick form of a value to `decimals` places: its scaled product
// rounded, where that product is far enough from a tie between two last
// digits that its own rounding error cannot change the result (most of the
// millions of figures a large plan writes); nothing near a tie, or for a
// value too large or too precise for it.
std::optional<std::string_view> quick_fixed(char (&buffer)[widest_number], double value, int decimals) {
  if (decimals < 0 || decimals > 9 || !std::isfinite(value)) return std::nullopt;
  double scaled = std::fabs(value) * powers_of_ten[static_cast<std::size_t>(decimals)];
  double whole = std::floor(scaled);
  double fraction = scaled - whole;
  if (!(scaled < quick_limit) || std::fabs(fraction - 0.5) < tie_margin) return std::nullopt;
  auto units = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, units);
  std::size_t count = static_cast<std::size_t>(end - digits);
  char* out = buffer;
  if (value < 0 && units != 0) *out++ = '-';
  auto places = static_cast<std::size_t>(decimals);
  if (count <= places) {  // 0.05: leading zeros
    *out++ = '0';
    if (places > 0) *out++ = '.';
    for (std::size_t k = count; k < places; ++k) *out++ = '0';
    for (std::size_t k = 0; k < count; ++k) *out++ = digits[k];
  } else {
    for (std::size_t k = 0; k < count - places; ++k) *out++ = digits[k];
    if (places > 0) *out++ = '.';
    for (std::size_t k = count - places; k < count; ++k) *out++ = digits[k];
  }
  return std::string_view(buffer, static_cast<std::size_t>(out - buffer));
}

std::string_view fixed_view(char (&buffer)[widest_number], double value, int decimals) {
  if (auto quick = quick_fixed(buffer, value, decimals)) return *quick;
  auto [end, error] = std::to_chars(buffer, buffer + widest_number, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0";
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  // A negative value that rounds to nothing is nought, without its sign.
  if (text.front() == '-' && text.find_first_of("123456789") == std::string_view::npos) text.remove_prefix(1);
  return text;
}

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
  char buffer[widest_number];
  out += fixed_view(buffer, std::isfinite(value) ? value : 0, decimals);
}

std::string fixed(double value, int decimals) {
  std::string out;
  append_fixed(out, value, decimals);
  return out;
}

void append_number(std::string& out, double value, int decimals) {
  double scale = decimals >= 0 && decimals < static_cast<int>(std::size(powers_of_ten))
                     ? powers_of_ten[static_cast<std::size_t>(decimals)]
                     : std::pow(10.0, decimals);
  double rounded = std::isfinite(value) ? std::round(value * scale) / scale : 0;
  char buffer[widest_number];
  std::string_view text = fixed_view(buffer, rounded, decimals);
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  out += text;
}

std::string number(double value, int decimals) {
  std::string out;
  append_number(out, value, decimals);
  return out;
}

void append_integer(std::string& out, long long value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void append_two_digits(std::string& out, int value) {
  if (value >= 0 && value < 10) out += '0';
  append_integer(out, value);
}

void append_cp852(std::string& out, std::string_view cp852) {
  // Printable ASCII, nearly every name, is the same in both.
  for (char c : cp852)
    if (c < ' ' || c > '~') {
      out += utf8_from_cp852(cp852);
      return;
    }
  out += cp852;
}

}  // namespace tarel::plan_tool
