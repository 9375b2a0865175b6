#include "tools/log/log_list.h"

#include <algorithm>

#include "log/oal_values.h"
#include "log/pairs/catalogue_pairs.h"
#include "log/pairs/observed_pairs.h"
#include "log/position_angle.h"
#include "tools/log/pair_choice.h"

namespace tarel::log_tool {

using namespace observing;

ListReport list_observations(const ObservingLog& log, const LogCatalogue& catalogue,
                             const std::optional<std::vector<std::size_t>>& only) {
  const std::vector<CataloguePair>& pairs = catalogue.pairs;
  ListReport report;
  const std::vector<std::optional<std::size_t>> of_observations = observation_pairs(log, pairs, catalogue.rules);
  std::vector<ObservationOutcome> outcomes;
  for (std::size_t k = 0; k < log.observations.size(); ++k) {
    const std::optional<std::size_t> pair = of_observations[k];
    if (only && (!pair || std::find(only->begin(), only->end(), *pair) == only->end())) continue;
    const DoubleStarObservation& o = log.observations[k];
    ListedObservation row;
    row.observation = &o;
    row.target = log.find_target(o.target_id);
    row.observer = log.find_observer(o.observer_id);
    row.site = log.find_site(o.site_id);
    row.scope = log.find_scope(o.scope_id);
    if (std::optional<long long> minutes = utc_minutes(o.begin))
      row.moment = std::chrono::sys_seconds{std::chrono::minutes{*minutes} + std::chrono::seconds{o.begin.second}};
    if (pair) {
      row.pair = &pairs[*pair];
      row.pair_name = distinct_name(pairs, *pair);
      row.pa_catalogue_deg = catalogue_angle(catalogue, *pair, o.begin);
    } else {
      row.pair_name = row.target ? row.target->name : o.target_id;
      if (row.target && row.target->position_angle_deg) row.pa_catalogue_deg = *row.target->position_angle_deg;
    }
    if (o.finding.pa_estimate_deg && row.pa_catalogue_deg)
      row.pa_error_deg = position_angle_error(*o.finding.pa_estimate_deg, *row.pa_catalogue_deg);
    outcomes.push_back(
        {pair ? "pair " + std::to_string(*pair) : "target " + o.target_id, o.finding.split, row.pa_error_deg});
    report.rows.push_back(row);
  }
  std::stable_sort(report.rows.begin(), report.rows.end(), [](const ListedObservation& a, const ListedObservation& b) {
    return order_minutes(a.observation->begin) < order_minutes(b.observation->begin);
  });
  report.summary = summarise(outcomes);
  return report;
}

}  // namespace tarel::log_tool
