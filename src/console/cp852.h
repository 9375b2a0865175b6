// The program's character set: code page 852 as the PC text font draws it.
//
// Every text the program holds is a sequence of code page 852 bytes. Source
// literals are written in UTF-8 and turned into those bytes at compile time by
// the _cp suffix:  "Wyświetl"_cp  is a std::string_view of 8 code page 852 bytes.
// A character that code page 852 cannot show stops the compilation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarel {

// Unicode code point of the glyph that each of the 256 codes shows. Codes 1..31
// and 127 are the PC font's pictures (30 is ▲, 31 is ▼, 127 is ⌂); 0 shows blank.
inline constexpr std::array<char32_t, 256> cp852_glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32-39
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40-47
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48-55
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56-63
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64-71
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72-79
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80-87
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88-95
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96-103
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104-111
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112-119
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120-127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // 128-135
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // 136-143
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // 144-151
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // 160-167
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // 176-183
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // 200-207
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // 208-215
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // 216-223
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // 224-231
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // 232-239
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // 240-247
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // 248-255
};

// The code page 852 code that shows code point c, or -1 when none does.
// Code 0 is never returned (it stands for a blank cell, not for U+0020).
// The code page's own characters come before the font's pictures for 1..31
// and 127: § is both 245 and 21, and a text holds it as 245, a character to
// any reader of code page 852, where 21 is a control code.
constexpr int cp852_from_unicode(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<int>(c);
  for (int code = 128; code < 256; ++code)
    if (cp852_glyphs[static_cast<std::size_t>(code)] == c) return code;
  for (int code = 1; code < 128; ++code)
    if (cp852_glyphs[static_cast<std::size_t>(code)] == c) return code;
  return -1;
}

namespace detail {

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns U+FFFD for
// malformed input (which has no code page 852 form).
constexpr char32_t decode_utf8(const char* s, std::size_t n, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = (b0 >= 0xF0) ? 3 : (b0 >= 0xE0) ? 2 : (b0 >= 0xC0) ? 1 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t k = 0; k < N; ++k) text[k] = s[k];
  }
};

template <std::size_t N>
struct Cp852Literal {
  char bytes[N]{};
  std::size_t size = 0;
};

template <std::size_t N>
consteval Cp852Literal<N> to_cp852_literal(const Utf8Literal<N>& in) {
  Cp852Literal<N> out;
  std::size_t i = 0;
  while (i + 1 < N) {  // N counts the closing NUL
    char32_t c = decode_utf8(in.text, N - 1, i);
    int code = cp852_from_unicode(c);
    if (code < 0) throw "character not in code page 852";  // compile-time error
    out.bytes[out.size++] = static_cast<char>(code);
  }
  return out;
}

template <Utf8Literal S>
struct Cp852Storage {
  static constexpr Cp852Literal<sizeof(S.text)> value = to_cp852_literal(S);
};

}  // namespace detail

inline namespace literals {
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
  const auto& v = detail::Cp852Storage<S>::value;
  return std::string_view(v.bytes, v.size);
}
}  // namespace literals

// Run-time conversions, for texts that come from outside (the catalogue tool's
// CSV, tests). Characters without a code page 852 form become '?'.
std::string cp852_from_utf8(std::string_view utf8);
std::string utf8_from_cp852(std::string_view cp852);
// UTF-8 form of one code, as the screen shows it.
std::string utf8_of_code(std::uint8_t code);

}  // namespace tarel
