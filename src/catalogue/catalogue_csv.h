// The catalogue as CSV: one star a row, under a header that names the fields
// of the 42-byte record in their order. Texts are UTF-8 in the CSV and code
// page 852 in the record; every number must fit its binary field. One reader
// for tarel-catalogue, which builds doubles.dat from it, and for the programs
// that read the shipped doubles.csv beside doubles.dat.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/pair_orbit.h"
#include "catalogue/star_record.h"

namespace tarel {

// The largest CSV taken, far beyond what 65,535 stars need.
inline constexpr std::size_t csv_limit = std::size_t{64} << 20;

// After the fifteen fields of the record come the columns that the record
// has no field for, checked on reading and left empty on writing: epoch,
// the year of the pair's measure; wds, the Washington Double Star Catalog's
// designation of the system (19307+2758); discoverer, the discoverer code
// and number of the pair (STF 1110); components, the pair's components (AB,
// AB-C); ra_j2000 and dec_j2000, the place of the pair's first star to the
// second (19:30:43, +27:57:35); and, for a pair that its orbit places, the
// orbit's seven elements (OrbitElements), its grade in the Sixth Catalog
// (1 to 5) and its reference (Izm2019). Each may be empty, the elements all
// seven or none.
inline constexpr std::array<std::string_view, 30> catalogue_columns = {
    "constellation",
    "name",
    "hd_number",
    "ra_hours",
    "ra_minutes",
    "dec_degrees",
    "dec_minutes",
    "mag1",
    "mag2",
    "separation",
    "position_angle",
    "colourful",
    "multiple",
    "test_pair",
    "min_aperture_mm",
    "epoch",
    "wds",
    "discoverer",
    "components",
    "ra_j2000",
    "dec_j2000",
    "period_years",
    "periastron_year",
    "eccentricity",
    "semi_major_axis_arcsec",
    "inclination_deg",
    "node_deg",
    "periastron_argument_deg",
    "orbit_grade",
    "orbit_reference",
};

// The record's own columns. A CSV may stop after them or after any later
// column (as CSV files did before the epoch and the designations).
inline constexpr std::size_t record_columns = 15;

// The header line of the first `columns` columns, without its line break.
std::string catalogue_header(std::size_t columns = catalogue_columns.size());

// Where and why a CSV was refused. `line` counts from 1; `field` is empty
// when the fault is the line's shape (its column count, the header) rather
// than one value.
struct CsvError {
  std::size_t line = 0;
  std::string field;
  std::string problem;
  // "line 12, field mag1: ..." or "line 3: ...".
  std::string text() const;
};

// A pair's orbit as the catalogue gives it.
struct PairOrbit {
  OrbitElements elements;
  std::string grade;      // the Sixth Catalog's grade, 1 (definitive) to 5; may be empty
  std::string reference;  // its reference code, the first author and year (Izm2019); may be empty

  friend bool operator==(const PairOrbit&, const PairOrbit&) = default;
};

// A row's columns after the record's, as its CSV holds them; an empty text
// where the column is empty or the CSV stops before it.
struct PairDetails {
  std::string epoch;       // the year of the measure (2019, 2027.0)
  std::string wds;         // 19307+2758
  std::string discoverer;  // STF 1110
  std::string components;  // AB, AB-C
  std::string ra_j2000;    // 19:30:43 (seconds may have decimals)
  std::string dec_j2000;   // +27:57:35
  // The same place in hours and degrees, where the row gives both.
  std::optional<double> ra_j2000_hours, dec_j2000_degrees;
  std::optional<PairOrbit> orbit;  // where the row gives the orbit's elements

  friend bool operator==(const PairDetails&, const PairDetails&) = default;
};

struct CsvCatalogue {
  std::vector<StarRecord> stars;
  std::vector<PairDetails> details;  // one for each star, in the same order
  std::optional<CsvError> error;     // set when the CSV was refused; stars and details are then empty
};

// Reads a whole CSV: the header line (the record's columns and any number
// of the later ones, in their order), then one star a line of as many
// fields. Lines may end in
// LF or CR LF; a UTF-8 byte order mark before the header and empty lines are
// skipped. A field may be written in double quotes ("" for a quote inside).
// The first fault refuses the whole CSV.
CsvCatalogue read_catalogue_csv(std::string_view text);

// The CSV form of a catalogue, header first, LF line ends, every column; the
// columns after the record's are empty, as the records do not hold them
// (a record's place is to the minute only, and cannot tell a declination
// just south of the equator from one north of it). Reals carry the fewest
// decimals (at least one) that give back the same six-byte real, so that
// read_catalogue_csv of the result rebuilds the same records.
std::string write_catalogue_csv(const std::vector<StarRecord>& stars);

// The CSV text of one real field: as above.
std::string csv_real_text(double value);

// The record's fields as write_catalogue_csv writes them, in column order:
// the texts in UTF-8 (and not yet in quotes), the reals as csv_real_text.
std::array<std::string, record_columns> record_field_texts(const StarRecord& star);

}  // namespace tarel
