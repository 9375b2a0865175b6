// Any 42 bytes as a catalogue record: decoding reads every field from its own
// bytes only, encoding gives the same bytes back (the parts a reader ignores
// aside), every field's text stays within what its type can print, and a
// line of lista.txt keeps the table's width and holds no control code.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/field_texts.h"
#include "catalogue/list_export.h"
#include "catalogue/star_record.h"
#include "fuzz_check.h"

const char* const tarel::fuzzing::target_name = "star record";

namespace tarel {
namespace {

using fuzzing::expect;

// The longest text each field can have: an int32 with its sign; "-128h 255m";
// "-128° 255`"; a six-byte real below 2^127 is at most 39 digits, with a sign
// and one decimal 42 characters; the difference of two below 2^128 the same;
// "65535°"; the attribute letters k, w, t.
struct Bound {
  StarField field;
  std::size_t longest;
};
constexpr std::array<Bound, 12> bounds = {{
    {StarField::constellation, 3},
    {StarField::name, 4},
    {StarField::hd_number, 11},
    {StarField::right_ascension, 10},
    {StarField::declination, 10},
    {StarField::mag1, 42},
    {StarField::mag2, 42},
    {StarField::delta_mag, 42},
    {StarField::separation, 43},
    {StarField::position_angle, 6},
    {StarField::min_aperture, 5},
    {StarField::attributes, 3},
}};

// A real as the list writes it: an optional minus, digits, a point and one
// decimal.
bool is_one_decimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.size() < 3 || text[text.size() - 2] != '.') return false;
  for (std::size_t k = 0; k < text.size(); ++k)
    if (k != text.size() - 2 && (text[k] < '0' || text[k] > '9')) return false;
  return true;
}

template <std::size_t Max>
void check_text(const ShortText<Max>& text, const RawRecord& raw, std::size_t offset) {
  std::string_view t = text.text();
  expect(t.size() == std::min<std::size_t>(raw[offset], Max), "a text of the wrong length");
  expect(t.data() == text.chars.data(), "a text outside its field");
  for (std::size_t k = 0; k < t.size(); ++k)
    expect(static_cast<std::uint8_t>(t[k]) == raw[offset + 1 + k], "a text that is not its field's bytes");
}

// The record as a reader leaves it: a text's length at most its field's, the
// bytes past the length zero, a real with exponent 0 all zero.
RawRecord normalised(RawRecord raw) {
  auto text = [&](std::size_t offset, std::size_t max) {
    raw[offset] = static_cast<std::uint8_t>(std::min<std::size_t>(raw[offset], max));
    for (std::size_t k = raw[offset]; k < max; ++k) raw[offset + 1 + k] = 0;
  };
  text(0, 3);
  text(4, 4);
  for (std::size_t offset : {17u, 23u, 29u})
    if (raw[offset] == 0) std::fill_n(raw.begin() + static_cast<std::ptrdiff_t>(offset), 6, 0);
  return raw;
}

void check_record(const RawRecord& raw) {
  const StarRecord star = decode_star(raw);
  check_text(star.constellation, raw, 0);
  check_text(star.name, raw, 4);

  for (const Bound& b : bounds) {
    std::string text = field_text(star, b.field);
    expect(text.size() <= b.longest, "a field text longer than its type allows");
  }
  expect(is_one_decimal(field_text(star, StarField::mag1)), "mag1 not in one-decimal form");
  expect(is_one_decimal(field_text(star, StarField::delta_mag)), "the magnitude difference not in one-decimal form");

  for (bool with_angle : {true, false}) {
    const std::string line = list_star_line(star, with_angle);
    expect(line.size() == (with_angle ? 79u : 74u), "a line of lista.txt of the wrong width", line);
    expect(std::none_of(line.begin(), line.end(), [](char c) { return static_cast<std::uint8_t>(c) < 32; }),
           "a control code in a line of lista.txt", line);
  }

  auto again = encode_star(star);
  expect(again.has_value(), "a decoded record that cannot be encoded");
  expect(*again == normalised(raw), "encoding does not give the record's bytes back");
  expect(decode_star(*again) == star, "decoding the encoded record gives another star");
}

}  // namespace
}  // namespace tarel

// Every whole record in the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + tarel::star_record_size <= size; at += tarel::star_record_size) {
    tarel::RawRecord raw;
    std::copy_n(data + at, raw.size(), raw.begin());
    tarel::check_record(raw);
  }
  return 0;
}
