#include "tools/log/log_import.h"

#include "base/written_out.h"
#include "log/observation_import.h"
#include "log/pairs/observed_pairs.h"
#include "log/same_observation.h"
#include "messages/translation.h"
#include "tools/log/log_entries.h"

namespace tarel::log_tool {

namespace {

using namespace observing;

std::string reason_text(const ImportOutcome::Unmatched& u) {
  switch (u.reason) {
    case NoMatch::unidentified:
      return tr("ani oznaczenia, które program zna, ani miejsca na niebie");
    case NoMatch::ambiguous:
      return fill(tr("pasuje do {} par katalogu i nic nie wskazuje, do której"), {std::to_string(u.candidates)});
    case NoMatch::not_in_catalogue:
      break;
  }
  return tr("nie ma takiej pary w katalogu");
}

}  // namespace

ImportOutcome import_observations(ObservingLog& into, const ObservingLog& from, const LogCatalogue& catalogue) {
  const std::vector<CataloguePair>& pairs = catalogue.pairs;
  ImportOutcome outcome;
  outcome.other_objects = from.foreign.observations.size();
  std::vector<std::optional<std::size_t>> into_targets = target_pairs(into, pairs, catalogue.rules);
  std::vector<std::optional<std::size_t>> into_observations = observation_pairs(into, into_targets);
  // Each target of the file matched once, with why where it matches no pair.
  std::vector<PairMatch> from_targets;
  from_targets.reserve(from.targets.size());
  for (const DoubleStarTarget& t : from.targets) from_targets.push_back(match_target(t, pairs, catalogue.rules));
  ObservationImport copy(into, from);
  for (const DoubleStarObservation& o : from.observations) {
    const DoubleStarTarget* target = from.find_target(o.target_id);
    const PairMatch& match = from_targets[static_cast<std::size_t>(target - from.targets.data())];
    if (!match.pair) {
      outcome.unmatched.push_back({target->name, match.reason, match.candidates});
      continue;
    }
    const std::optional<std::size_t> pair = match.pair;
    bool there = false;
    for (std::size_t k = 0; k < into.observations.size() && !there; ++k)
      there = into_observations[k] && same_observation(*into_observations[k], into.observations[k], *pair, o);
    if (there) {
      ++outcome.already_there;
      continue;
    }
    copy.add(o, target_entry(into, pairs, *pair, into_targets));
    into_observations.push_back(pair);
    ++outcome.taken;
  }
  return outcome;
}

std::string import_report(const std::string& file, const ImportOutcome& o) {
  std::string text = fill(tr("Z {} wzięto obserwacji: {}"), {file, std::to_string(o.taken)}) + "\n";
  if (o.already_there) text += fill(tr("  już w dzienniku: {}"), {std::to_string(o.already_there)}) + "\n";
  if (!o.unmatched.empty()) {
    text += fill(tr("  bez pary w katalogu: {}"), {std::to_string(o.unmatched.size())}) + "\n";
    for (const ImportOutcome::Unmatched& u : o.unmatched)
      text += "    " + written_out(u.target) + ": " + reason_text(u) + "\n";
  }
  if (o.other_objects)
    text += fill(tr("  innych obiektów niż gwiazdy podwójne: {}"), {std::to_string(o.other_objects)}) + "\n";
  return text;
}

}  // namespace tarel::log_tool
