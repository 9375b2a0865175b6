#include "catalogue/field_texts.h"

#include <gtest/gtest.h>

#include "catalogue_test_support.h"
#include "console/cp852.h"

namespace tarel {
namespace {

using testing::as_stored;
using testing::cygni;
using testing::star_name;

std::string utf8(const StarRecord& star, StarField field) { return utf8_from_cp852(field_text(star, field)); }

TEST(FieldTexts, EveryColumnOfAStar) {
  StarRecord s = cygni();
  const std::pair<StarField, const char*> expected[] = {
      {StarField::constellation, "CYG"},  {StarField::name, "12"},
      {StarField::hd_number, "12345"},    {StarField::right_ascension, "5h 3m"},
      {StarField::declination, "-5° 7`"}, {StarField::mag1, "3.5"},
      {StarField::mag2, "6.1"},           {StarField::delta_mag, "2.6"},
      {StarField::separation, "2.9\""},   {StarField::position_angle, "45°"},
      {StarField::min_aperture, "60"},    {StarField::attributes, "k"},
  };
  for (auto [field, text] : expected) EXPECT_EQ(utf8(s, field), text) << static_cast<int>(field);
  // The marks are code page 852 bytes: the degree sign is 248, minutes and
  // seconds the grave accent and the double quote.
  EXPECT_EQ(field_text(s, StarField::declination), std::string("-5\xF8 7`"));
  EXPECT_EQ(field_text(s, StarField::position_angle), std::string("45\xF8"));
}

TEST(FieldTexts, SignsAndRoundingOfTheNumbers) {
  StarRecord s = cygni();
  s.dec_degrees = 0;
  s.dec_minutes = 30;  // +0° 30`: no sign, no negative zero
  s.ra_hours = 23;
  s.ra_minutes = 59;
  s.mag1 = 5.0;
  s.mag2 = 4.6;
  s.separation = 999.94;
  s.hd_number = -7;
  s = as_stored(s);
  EXPECT_EQ(utf8(s, StarField::declination), "0° 30`");
  EXPECT_EQ(utf8(s, StarField::right_ascension), "23h 59m");
  EXPECT_EQ(utf8(s, StarField::delta_mag), "-0.4");
  EXPECT_EQ(utf8(s, StarField::separation), "999.9\"");
  EXPECT_EQ(utf8(s, StarField::hd_number), "-7");

  s.dec_degrees = -89;
  s.dec_minutes = 59;
  EXPECT_EQ(utf8(s, StarField::declination), "-89° 59`") << "the widest declination fills its 8 cells";
  s.mag2 = s.mag1;  // no difference: 0.0 without a sign
  EXPECT_EQ(utf8(s, StarField::delta_mag), "0.0");
}

TEST(FieldTexts, ARealWithExponentZeroReadsAsZero) {
  auto raw = *encode_star(cygni());
  raw[17] = 0;  // mag1's exponent; its other five bytes stay non-zero
  StarRecord s = decode_star(raw);
  EXPECT_EQ(utf8(s, StarField::mag1), "0.0");
  EXPECT_EQ(utf8(s, StarField::delta_mag), "6.1");
}

TEST(FieldTexts, AttributeLettersOnlyForTheirExactSetValues) {
  struct Case {
    std::uint8_t colourful, multiple, test_pair;
    const char* letters;
  };
  const Case cases[] = {
      {0, 0, 0, ""},   {1, 2, 3, "kwt"},    {0, 2, 0, "w"},
      {1, 0, 3, "kt"}, {2, 1, 1, ""},                        // each byte holds another attribute's value
      {3, 3, 2, ""},   {255, 255, 255, ""}, {1, 1, 0, "k"},  // a multiple byte of 1 is no "w"
  };
  StarRecord s = cygni();
  for (const auto& c : cases) {
    s.colourful = c.colourful;
    s.multiple = c.multiple;
    s.test_pair = c.test_pair;
    EXPECT_EQ(utf8(s, StarField::attributes), c.letters)
        << int(c.colourful) << "," << int(c.multiple) << "," << int(c.test_pair);
  }
}

TEST(FieldTexts, TextsAsStoredUpToTheirLengthByte) {
  auto raw = *encode_star(cygni());
  raw[4] = 0;  // an empty name, its bytes still there
  EXPECT_EQ(field_text(decode_star(raw), StarField::name), "");

  raw[4] = 200;  // a length above the field's 4: the field's 4 bytes, nothing beyond
  raw[5] = 'a';
  raw[6] = 'b';
  raw[7] = 'c';
  raw[8] = 'd';
  EXPECT_EQ(field_text(decode_star(raw), StarField::name), "abcd");
  raw[0] = 9;  // the constellation likewise stops at its 3 characters
  EXPECT_EQ(field_text(decode_star(raw), StarField::constellation), "CYG");

  raw[0] = 2;  // a shorter length shows only the first characters
  EXPECT_EQ(field_text(decode_star(raw), StarField::constellation), "CY");

  StarRecord polish = cygni();
  polish.name = star_name("ŁÓŚ");  // code page 852 bytes as they are
  EXPECT_EQ(field_text(polish, StarField::name), std::string("\x9D\xE0\x97"));
}

TEST(FieldTexts, EveryCodeBelow32IsABlankAndNoOtherCodeChanges) {
  StarRecord s = cygni();
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    s.constellation = *ShortText<3>::from(std::string{'A', c});
    s.name = *ShortText<4>::from(std::string{c, c, 'b'});
    const char shown = code < 32 ? ' ' : c;
    EXPECT_EQ(field_text(s, StarField::constellation), (std::string{'A', shown})) << code;
    EXPECT_EQ(field_text(s, StarField::name), (std::string{shown, shown, 'b'})) << code;
  }
}

}  // namespace
}  // namespace tarel
