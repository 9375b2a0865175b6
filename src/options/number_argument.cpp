#include "options/number_argument.h"

#include <charconv>
#include <cmath>

namespace tarel {

namespace {

bool digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text, MinusSign minus) {
  std::string_view body = text;
  if (minus == MinusSign::allowed && body.starts_with('-')) body.remove_prefix(1);
  const auto point = body.find('.');
  if (!digits(body.substr(0, point)) || (point != std::string_view::npos && !digits(body.substr(point + 1))))
    return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parse_whole(std::string_view text, int low, int high) {
  if (!digits(text)) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace tarel
