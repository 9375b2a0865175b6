#include "log/pairs/observed_pairs.h"

#include <map>
#include <string>

#include "log/oal_values.h"

namespace tarel::observing {

std::vector<std::optional<std::size_t>> target_pairs(const ObservingLog& log, std::span<const CataloguePair> pairs,
                                                     const MatchRules& rules) {
  std::vector<std::optional<std::size_t>> found;
  found.reserve(log.targets.size());
  for (const DoubleStarTarget& t : log.targets) found.push_back(match_target(t, pairs, rules).pair);
  return found;
}

std::vector<std::optional<std::size_t>> observation_pairs(const ObservingLog& log, std::span<const CataloguePair> pairs,
                                                          const MatchRules& rules) {
  return observation_pairs(log, target_pairs(log, pairs, rules));
}

std::vector<std::optional<std::size_t>> observation_pairs(const ObservingLog& log,
                                                          std::span<const std::optional<std::size_t>> of_targets) {
  std::map<std::string, std::optional<std::size_t>> by_id;
  for (std::size_t k = 0; k < log.targets.size(); ++k) by_id[log.targets[k].id] = of_targets[k];
  std::vector<std::optional<std::size_t>> found;
  found.reserve(log.observations.size());
  for (const DoubleStarObservation& o : log.observations) {
    auto it = by_id.find(o.target_id);
    found.push_back(it == by_id.end() ? std::nullopt : it->second);
  }
  return found;
}

std::vector<std::optional<PairRecord>> pair_records(const ObservingLog& log, std::span<const CataloguePair> pairs,
                                                    const MatchRules& rules) {
  std::vector<std::optional<PairRecord>> records(pairs.size());
  std::vector<std::optional<std::size_t>> of_observations = observation_pairs(log, pairs, rules);
  for (std::size_t k = 0; k < log.observations.size(); ++k) {
    if (!of_observations[k]) continue;
    const DoubleStarObservation& o = log.observations[k];
    std::optional<PairRecord>& record = records[*of_observations[k]];
    if (!record) {
      record = PairRecord{o.begin, o.finding.split, false, 0};
    } else if (order_minutes(o.begin) >= order_minutes(record->last_observed)) {
      record->last_observed = o.begin;
      record->last_split = o.finding.split;
    }
    record->ever_split |= o.finding.split == Split::yes;
    ++record->observations;
  }
  return records;
}

}  // namespace tarel::observing
