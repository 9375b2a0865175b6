// The text of each column of a star, as the list view shows it and lista.txt
// holds it: code page 852 bytes, integers in plain decimal, reals with one
// decimal, "°" for degrees, the grave accent for arcminutes and the double
// quote for arcseconds.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/star_record.h"

namespace tarel {

enum class StarField : std::uint8_t {
  constellation,    // "Gw-r": as stored, codes below 32 as blanks
  name,             // "nazwa": as stored, codes below 32 as blanks
  hd_number,        // "HD": 12345
  right_ascension,  // "RA": 5h 3m
  declination,      // "DEC": -5° 7`
  mag1,             // 3.5
  mag2,             // 6.1
  delta_mag,        // "⌂mag": mag2 - mag1, -0.4
  separation,       // "sep": 2.9"
  position_angle,   // "PA": 45°
  min_aperture,     // "aper": 60
  attributes,       // "atr": k, w, t for the attributes that hold their set value
};

std::string field_text(const StarRecord& star, StarField field);

}  // namespace tarel
