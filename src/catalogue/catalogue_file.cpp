#include "catalogue/catalogue_file.h"

namespace tarel {

CatalogueFile::CatalogueFile(Console& console, FileDirectory& directory)
    : file_(console, directory, "doubles.dat", file_ids::catalogue) {}

void CatalogueFile::open_catalogue() { file_.open_for_reading(); }

std::int32_t CatalogueFile::read_star_count() {
  seek_record(0);
  // The header shares the star layout; only its hd_number field means anything.
  return read_star().hd_number;
}

void CatalogueFile::seek_record(std::uint32_t k) { file_.seek(static_cast<std::uint64_t>(k) * star_record_size); }

StarRecord CatalogueFile::read_star() {
  RawRecord raw;
  file_.read_exact(raw.data(), raw.size());
  return decode_star(raw);
}

void CatalogueFile::close_catalogue() { file_.close(); }

}  // namespace tarel
