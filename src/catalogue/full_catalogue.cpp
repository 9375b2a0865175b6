#include "catalogue/full_catalogue.h"

#include <cerrno>

#include "base/written_out.h"
#include "files/input_file.h"
#include "messages/system_reason.h"
#include "messages/translation.h"

namespace tarel {

namespace {

// The record that tarel-catalogue build makes of a CSV row: its reals
// rounded to six-byte reals. A row the reader takes always fits its record.
StarRecord as_built(const StarRecord& row) {
  auto raw = encode_star(row);
  return raw ? decode_star(*raw) : row;
}

std::string quoted(const std::string& text) { return '"' + written_out(text) + '"'; }

// Why a file could not be read, in a few words of the user's language, as
// the rest of the message.
std::string file_reason(const FileProblem& problem) {
  switch (problem.kind) {
    case FileProblem::Kind::system:
      return system_reason(problem.error);
    case FileProblem::Kind::too_large:
      return fill(tr("ponad {}, więcej, niż ma jakikolwiek plik tego rodzaju"),
                  {std::to_string(problem.limit >> 20) + " MiB"});
    case FileProblem::Kind::out_of_memory:
      return tr("brak pamięci");
    default:
      return tr("to nie jest zwykły plik");
  }
}

// The same fields; the texts as far as their lengths go, as a record holds
// them.
bool same_record(const StarRecord& a, const StarRecord& b) {
  return a.constellation.text() == b.constellation.text() && a.name.text() == b.name.text() &&
         a.hd_number == b.hd_number && a.ra_hours == b.ra_hours && a.ra_minutes == b.ra_minutes &&
         a.dec_degrees == b.dec_degrees && a.dec_minutes == b.dec_minutes && a.mag1 == b.mag1 && a.mag2 == b.mag2 &&
         a.separation == b.separation && a.position_angle == b.position_angle && a.colourful == b.colourful &&
         a.multiple == b.multiple && a.test_pair == b.test_pair && a.min_aperture_mm == b.min_aperture_mm;
}

std::optional<DetailsProblem> first_other_star(const std::vector<StarRecord>& stars, const CsvCatalogue& csv) {
  for (std::size_t k = 0; k < stars.size(); ++k) {
    const StarRecord built_star = as_built(csv.stars[k]);
    if (same_record(stars[k], built_star)) continue;
    // The first field that differs, as the CSV writes each.
    const auto catalogue = record_field_texts(stars[k]);
    const auto built = record_field_texts(built_star);
    for (std::size_t column = 0; column < catalogue.size(); ++column) {
      if (catalogue[column] == built[column]) continue;
      DetailsProblem p;
      p.kind = DetailsProblem::Kind::other_star;
      p.star = k + 1;
      p.field = catalogue_columns[column];
      p.catalogue_value = catalogue[column];
      p.csv_value = built[column];
      return p;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string DetailsProblem::text() const {
  const std::string csv_name = csv_path.string(), catalogue_name = catalogue_path.string();
  const std::string left_out = tr("; oznaczenia par, ich położenia z dokładnością do sekundy i orbity są pominięte");
  const std::string other = fill(tr(": to nie ten plik CSV, z którego zbudowano {}"), {catalogue_name}) + left_out;
  switch (kind) {
    case Kind::unreadable:
      return fill(tr("nie można odczytać {}: {}"), {csv_name, file_reason(file)}) + left_out;
    case Kind::refused:
      return csv_name + ", " + csv.text() + left_out;
    case Kind::other_count:
      return fill(tr("{} ma gwiazd: {}, a {}: {}"),
                  {csv_name, std::to_string(csv_stars), catalogue_name, std::to_string(catalogue_stars)}) +
             other;
    case Kind::other_star:
      return fill(tr("w {} gwiazda {} ma {} {}, a w {} {}"),
                  {csv_name, std::to_string(star), field, quoted(csv_value), catalogue_name, quoted(catalogue_value)}) +
             other;
  }
  return csv_name + left_out;
}

std::optional<DetailsProblem> match_details(const std::vector<StarRecord>& stars, const CsvCatalogue& csv) {
  if (csv.error) {
    DetailsProblem p;
    p.kind = DetailsProblem::Kind::refused;
    p.csv = *csv.error;
    return p;
  }
  if (csv.stars.size() != stars.size()) {
    DetailsProblem p;
    p.kind = DetailsProblem::Kind::other_count;
    p.catalogue_stars = stars.size();
    p.csv_stars = csv.stars.size();
    return p;
  }
  return first_other_star(stars, csv);
}

Result<FullCatalogue, CatalogueLoadProblem> load_full_catalogue(const std::filesystem::path& catalogue) {
  auto image = read_catalogue_image(catalogue, InputSource::found);
  if (!image) return Refusal{image.problem()};
  auto stars = decode_catalogue(*image);
  if (!stars) return Refusal{stars.problem()};
  FullCatalogue full;
  full.stars = std::move(*stars);

  const std::filesystem::path csv_path = catalogue.parent_path() / catalogue_csv_file_name;
  auto text = read_whole_file(csv_path, InputSource::found, csv_limit);
  // A directory set up before the CSV was shipped has none: no problem.
  if (!text && text.problem().kind == FileProblem::Kind::system && text.problem().error == ENOENT) return full;
  std::optional<DetailsProblem> problem;
  if (!text) {
    problem.emplace();
    problem->kind = DetailsProblem::Kind::unreadable;
    problem->file = text.problem();
  } else {
    CsvCatalogue csv = read_catalogue_csv(*text);
    problem = match_details(full.stars, csv);
    if (!problem) full.details = std::move(csv.details);
  }
  if (problem) {
    problem->csv_path = csv_path;
    problem->catalogue_path = catalogue;
    full.details_problem = std::move(problem);
  }
  return full;
}

}  // namespace tarel
