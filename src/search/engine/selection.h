// The test that decides whether a catalogue star belongs to a search result.
#pragma once

#include <string_view>

#include "catalogue/star_record.h"
#include "search/engine/sidereal.h"
#include "search/search_criteria.h"

namespace tarel {

// Whether the star passes every test of the criteria: the magnitude,
// separation and aperture limits (equal passes), the three attribute switches,
// the constellation, and, while visible_now is set, the altitude test with the
// run's context.
bool matches_criteria(const StarRecord& star, const SearchCriteria& criteria, const SiderealContext& context);

// The same test with what depends only on the criteria worked out once, for a
// pass over a whole catalogue.
class Selection {
 public:
  Selection(const SearchCriteria& criteria, const SiderealContext& context);
  bool matches(const StarRecord& star) const;

 private:
  const SearchCriteria& criteria_;
  SiderealContext context_;
  double mag1_limit_;
  double mag2_limit_;
  std::string_view constellation_;  // empty: all constellations
};

}  // namespace tarel
