// The J2000 place of a catalogue star as its record holds it: the right
// ascension to the minute of time and the declination to the arcminute. The
// search's sky test, its sort, tarel-plan's night and tarel-log's pairs all
// read a record's place through these two.
#pragma once

#include "catalogue/star_record.h"

namespace tarel {

// Declination in degrees; the arcminutes take the sign of the degrees byte, so
// (-12, 30) is -12.5 and (0, 30) is +0.5.
double declination_degrees(const StarRecord& star);
// Right ascension in hours.
double right_ascension_hours(const StarRecord& star);

}  // namespace tarel
