#include "catalogue/field_texts.h"

#include "console/cp852.h"
#include "console/number_text.h"

namespace tarel {

namespace {

constexpr std::string_view degree_sign = "°"_cp;

std::string attribute_letters(const StarRecord& star) {
  // A letter only for the exact set value: the search counts any non-zero
  // byte as set, the list shows what the catalogue says precisely.
  std::string letters;
  if (star.colourful == 1) letters += 'k';
  if (star.multiple == 2) letters += 'w';
  if (star.test_pair == 3) letters += 't';
  return letters;
}

// A text as the catalogue stores it, but with every code below 32 shown as a
// blank: on screen most of them would show the font's pictures, which a text
// file cannot hold, and four of them (BEL, BS, LF, CR) would move the cursor
// or break the line. So one star always stays one row of the screen and one
// line of lista.txt, and the two show the same.
std::string shown_text(std::string_view stored) {
  std::string text(stored);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

}  // namespace

std::string field_text(const StarRecord& star, StarField field) {
  const std::string degree(degree_sign);
  switch (field) {
    case StarField::constellation:
      return shown_text(star.constellation.text());
    case StarField::name:
      return shown_text(star.name.text());
    case StarField::hd_number:
      return integer_text(star.hd_number);
    case StarField::right_ascension:
      return integer_text(star.ra_hours) + "h " + integer_text(star.ra_minutes) + "m";
    case StarField::declination:
      // The sign lives in the degrees alone; (0, 30) is +0° 30`.
      return integer_text(star.dec_degrees) + degree + " " + integer_text(star.dec_minutes) + "`";
    case StarField::mag1:
      return real_text(star.mag1);
    case StarField::mag2:
      return real_text(star.mag2);
    case StarField::delta_mag:
      return real_text(star.delta_mag());
    case StarField::separation:
      return real_text(star.separation) + "\"";
    case StarField::position_angle:
      return integer_text(star.position_angle) + degree;
    case StarField::min_aperture:
      return integer_text(star.min_aperture_mm);
    case StarField::attributes:
      return attribute_letters(star);
  }
  return {};
}

}  // namespace tarel
