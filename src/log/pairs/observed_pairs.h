// What the observing log says of the catalogue's pairs: which pair each
// target and observation is of (matched as log/pair_match.h matches, so that
// another program's targets count as well as tarel-log's own), and for each
// pair the last time it was observed and whether it has been split.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "log/observing_log.h"
#include "log/pair_match.h"

namespace tarel::observing {

// The pair of each of the log's targets, in the log's order, matched by the
// rules; none for a target that matches no pair.
std::vector<std::optional<std::size_t>> target_pairs(const ObservingLog& log, std::span<const CataloguePair> pairs,
                                                     const MatchRules& rules);

// The pair of each of the log's observations, in the log's order.
std::vector<std::optional<std::size_t>> observation_pairs(const ObservingLog& log, std::span<const CataloguePair> pairs,
                                                          const MatchRules& rules);
// The same from the pairs of its targets that target_pairs gave, where
// those are at hand already.
std::vector<std::optional<std::size_t>> observation_pairs(const ObservingLog& log,
                                                          std::span<const std::optional<std::size_t>> of_targets);

// A pair's observations in the log.
struct PairRecord {
  DateTime last_observed;           // the begin of the latest observation, as written
  std::optional<Split> last_split;  // what that observation says; none where it does not
  bool ever_split = false;          // whether any observation split it (a partly is no split)
  std::size_t observations = 0;
};

// For each pair, in catalogue order, its record, or none where the log has
// no observation of it. The latest is by universal time where the times give
// their offsets, else as written.
std::vector<std::optional<PairRecord>> pair_records(const ObservingLog& log, std::span<const CataloguePair> pairs,
                                                    const MatchRules& rules);

}  // namespace tarel::observing
