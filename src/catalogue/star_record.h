// One catalogue star, the 42-byte record of doubles.dat, with the same fields
// in memory (the three reals decoded to double).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarel {

inline constexpr std::size_t star_record_size = 42;
using RawRecord = std::array<std::uint8_t, star_record_size>;

// A length-prefixed text of at most Max characters (code page 852 bytes). A
// length byte above Max, which no valid catalogue holds, is taken as Max, so
// that reading never runs past the field.
template <std::size_t Max>
struct ShortText {
  std::uint8_t length = 0;
  std::array<char, Max> chars{};

  std::string_view text() const { return std::string_view(chars.data(), length); }
  // Nothing when text is longer than Max.
  static std::optional<ShortText> from(std::string_view text) {
    if (text.size() > Max) return std::nullopt;
    ShortText t;
    t.length = static_cast<std::uint8_t>(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) t.chars[k] = text[k];
    return t;
  }
  friend bool operator==(const ShortText&, const ShortText&) = default;
};

// The members are ordered for a compact 48 bytes in memory (a search may keep
// 65,535 of them); the comments give each field's place in the file record.
struct StarRecord {
  double mag1 = 0;                    // offset 17, six-byte real
  double mag2 = 0;                    // offset 23
  double separation = 0;              // offset 29
  std::int32_t hd_number = 0;         // offset 9; in record 0 the star count
  ShortText<3> constellation;         // offset 0
  ShortText<4> name;                  // offset 4
  std::int8_t ra_hours = 0;           // offset 13
  std::uint8_t ra_minutes = 0;        // offset 14
  std::int8_t dec_degrees = 0;        // offset 15, carries the sign
  std::uint8_t dec_minutes = 0;       // offset 16
  std::uint8_t colourful = 0;         // offset 37, set value 1
  std::uint8_t multiple = 0;          // offset 38, set value 2
  std::uint8_t test_pair = 0;         // offset 39, set value 3
  std::uint16_t position_angle = 0;   // offset 35
  std::uint16_t min_aperture_mm = 0;  // offset 40

  double delta_mag() const { return mag2 - mag1; }
  friend bool operator==(const StarRecord&, const StarRecord&) = default;
};
static_assert(sizeof(StarRecord) == 48, "the members leave no padding");

StarRecord decode_star(const RawRecord& raw);
// The record's bytes; nothing when a real cannot be held by the six-byte form.
std::optional<RawRecord> encode_star(const StarRecord& star);

// The header record: the star count at offset 9, the other bytes zero.
RawRecord encode_header(std::int32_t star_count);

}  // namespace tarel
