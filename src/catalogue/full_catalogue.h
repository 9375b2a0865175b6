// The whole catalogue as the second programs take it: doubles.dat, and the
// catalogue's own columns (the pair's designations, its place to the second,
// its orbit) from the doubles.csv that the build and tarel-catalogue init put
// beside it.
//
// The CSV's rows are matched to the catalogue's stars by their place in the
// files, the way tarel-catalogue build writes them: the CSV must hold as many
// stars as doubles.dat, and each of its rows the very record that build makes
// of it (its texts, its whole numbers, and its reals rounded to six-byte
// reals), so that a doubles.dat built from another CSV is never given this
// one's names and orbits. A doubles.csv that is not there is no problem (a
// directory set up before it was shipped has none); one that cannot be read,
// is no catalogue CSV, or does not agree is left out with a problem that the
// programs report on one line, and the catalogue is doubles.dat alone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/result.h"
#include "catalogue/catalogue_csv.h"
#include "catalogue/catalogue_image.h"
#include "files/file_problem.h"

namespace tarel {

inline constexpr const char* catalogue_file_name = "doubles.dat";
inline constexpr const char* catalogue_csv_file_name = "doubles.csv";

// Why the doubles.csv beside a doubles.dat was left out, described for each
// program to word; text() words it in the user's language on one line.
struct DetailsProblem {
  enum class Kind {
    unreadable,   // `file` tells why it could not be read
    refused,      // `csv` tells the line and field of what is no catalogue CSV
    other_count,  // it holds `csv_stars` stars, doubles.dat `catalogue_stars`
    other_star,   // its star `star` (from 1) is not doubles.dat's: `field` holds
                  // `catalogue_value` there and `csv_value` in the CSV
  };
  Kind kind = Kind::unreadable;
  std::filesystem::path csv_path, catalogue_path;
  FileProblem file;
  CsvError csv;
  std::size_t catalogue_stars = 0, csv_stars = 0;
  std::size_t star = 0;
  std::string field, catalogue_value, csv_value;  // the values written out, in UTF-8

  // "doubles.csv holds 604 stars, doubles.dat 605: not the CSV it was built
  // from; its designations, places and orbits are left out".
  std::string text() const;
};

struct FullCatalogue {
  std::vector<StarRecord> stars;  // doubles.dat's, in file order
  // The CSV's columns for each star, in the same order; empty where no
  // doubles.csv stands beside doubles.dat or where it was left out.
  std::vector<PairDetails> details;
  std::optional<DetailsProblem> details_problem;  // why a doubles.csv there was left out

  // The details of star k (from 0), or nothing.
  const PairDetails* details_of(std::size_t k) const { return k < details.size() ? &details[k] : nullptr; }
};

// What keeps doubles.dat itself from being read, as read_catalogue_image and
// decode_catalogue tell it.
using CatalogueLoadProblem = std::variant<FileProblem, CatalogueProblem>;

// The catalogue at `catalogue` (a doubles.dat) and the doubles.csv in the
// same directory. Both are files the program finds, so only regular files
// are read, each bounded (doubles.dat by its count, the CSV by csv_limit)
// and never waited on.
Result<FullCatalogue, CatalogueLoadProblem> load_full_catalogue(const std::filesystem::path& catalogue);

// The match alone: nothing when every row of the CSV is the record of the
// star in its place.
std::optional<DetailsProblem> match_details(const std::vector<StarRecord>& stars, const CsvCatalogue& csv);

}  // namespace tarel
