// The stars a list shows and saves: in catalogue mode the first count stars of
// the open catalogue, read again from it as they are needed; in results mode
// positions 1 to count of a search result.
#pragma once

#include <cstdint>

#include "catalogue/catalogue_file.h"
#include "catalogue/result_set.h"

namespace tarel {

enum class ListMode { catalogue, results };

struct ListedStars {
  ListMode mode = ListMode::results;
  std::uint16_t count = 0;
  CatalogueFile* catalogue = nullptr;  // catalogue mode
  const ResultSet* results = nullptr;  // results mode

  static ListedStars of_catalogue(CatalogueFile& catalogue, std::uint16_t count) {
    return {ListMode::catalogue, count, &catalogue, nullptr};
  }
  static ListedStars of_results(const ResultSet& results, std::uint16_t count) {
    return {ListMode::results, count, nullptr, &results};
  }

  // Puts the catalogue's read position at star k; a result needs none.
  void seek(std::uint32_t k) const {
    if (catalogue) catalogue->seek_record(k);
  }
  // Star k (1-based). The catalogue's is read at its read position, which
  // seek(k), or reading star k - 1, put there.
  StarRecord star(std::uint32_t k) const { return catalogue ? catalogue->read_star() : (*results)[k]; }
};

}  // namespace tarel
