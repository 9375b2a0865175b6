#include "tools/log/pair_choice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "log/pairs/catalogue_pairs.h"
#include "log/star_names.h"
#include "messages/translation.h"

namespace tarel::log_tool {

namespace {

using observing::CataloguePair;

// A separation as the user gives it to --separation: "42.2", to the
// thousandth of a second at most.
std::string separation_figure(double arcseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(arcseconds * 1000) / 1000);
  return text;
}

std::string arcseconds(double value) { return separation_figure(value) + "″"; }

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The components a designation carries: "STF 1196 AB", "19307+2758AB".
std::optional<std::string> components_in(const std::string& name) {
  if (auto wds = observing::parse_wds(name); wds && !wds->components.empty()) return wds->components;
  if (auto d = observing::parse_discoverer(name); d && !d->components.empty()) return d->components;
  return std::nullopt;
}

std::vector<std::size_t> same_name(std::span<const CataloguePair> pairs, std::size_t pair) {
  std::vector<std::size_t> rows;
  for (std::size_t k = 0; k < pairs.size(); ++k)
    if (pairs[k].constellation == pairs[pair].constellation && pairs[k].name == pairs[pair].name) rows.push_back(k);
  return rows;
}

// Whether the components tell the rows apart.
bool components_differ(std::span<const CataloguePair> pairs, const std::vector<std::size_t>& rows) {
  for (std::size_t a : rows) {
    if (pairs[a].components.empty()) return false;
    for (std::size_t b : rows)
      if (a != b && pairs[a].components == pairs[b].components) return false;
  }
  return true;
}

std::string listed(std::span<const CataloguePair> pairs, const std::vector<std::size_t>& rows, bool by_components) {
  std::string text;
  for (std::size_t k : rows) {
    if (!text.empty()) text += ", ";
    text += by_components ? pairs[k].components : arcseconds(pairs[k].separation_arcsec);
  }
  return text;
}

// How the user names one of several rows: by its components where they tell
// the rows apart, else by its separation.
std::string naming_option(std::span<const CataloguePair> pairs, const std::vector<std::size_t>& rows, std::size_t k) {
  if (components_differ(pairs, rows)) return "--components " + pairs[k].components;
  return "--separation " + separation_figure(pairs[k].separation_arcsec);
}

}  // namespace

Result<ChosenPair> choose_pair(const std::string& name, std::span<const CataloguePair> pairs,
                               const std::optional<std::string>& given_components,
                               std::optional<double> separation_arcsec) {
  const std::optional<std::string> components = given_components ? given_components : components_in(name);
  ChosenPair chosen;
  chosen.rows = observing::pairs_named(name, pairs);
  if (chosen.rows.empty())
    return Refusal{fill(tr("nieznana para '{}': podaj ją jak katalog (\"CYG Bet\"), numerem HD (\"HD 183912\") "
                           "albo oznaczeniem WDS (19307+2758)"),
                        {name})};
  std::vector<std::size_t> fitting = chosen.rows;
  if (components) {
    const std::string wanted = upper(*components);
    std::erase_if(fitting, [&](std::size_t k) { return pairs[k].components != wanted; });
    if (fitting.empty()) {
      const bool known = std::all_of(chosen.rows.begin(), chosen.rows.end(),
                                     [&](std::size_t k) { return !pairs[k].components.empty(); });
      if (!known)
        return Refusal{fill(tr("katalog nie podaje składników pary '{}': wskaż ją opcją --separation ({})"),
                            {name, listed(pairs, chosen.rows, false)})};
      return Refusal{fill(tr("para '{}' nie ma składników {} (w katalogu: {})"),
                          {name, wanted, listed(pairs, chosen.rows, true)})};
    }
  }
  if (separation_arcsec) {
    auto off = [&](std::size_t k) { return std::fabs(pairs[k].separation_arcsec - *separation_arcsec); };
    const std::size_t nearest = *std::min_element(fitting.begin(), fitting.end(),
                                                  [&](std::size_t a, std::size_t b) { return off(a) < off(b); });
    const double tolerance = std::max(0.5, 0.25 * pairs[nearest].separation_arcsec);
    if (off(nearest) > tolerance)
      return Refusal{fill(tr("para '{}' nie ma separacji około {} (w katalogu: {})"),
                          {name, arcseconds(*separation_arcsec), listed(pairs, chosen.rows, false)})};
    fitting = {nearest};
  }
  chosen.pair = fitting.front();
  return chosen;
}

std::string choice_note(const std::string& name, const ChosenPair& chosen, std::span<const CataloguePair> pairs) {
  if (chosen.rows.size() < 2) return "";
  const bool by_components = components_differ(pairs, chosen.rows);
  const CataloguePair& taken = pairs[chosen.pair];
  std::string which = by_components ? taken.components + ", " + arcseconds(taken.separation_arcsec)
                                    : arcseconds(taken.separation_arcsec);
  std::string others;
  for (std::size_t k : chosen.rows) {
    if (k == chosen.pair) continue;
    if (!others.empty()) others += tr(" albo ");
    others += naming_option(pairs, chosen.rows, k);
  }
  return fill(tr("{}: w katalogu {} par tej nazwy; wzięta {}; inną wskaż opcją {}"),
              {name, std::to_string(chosen.rows.size()), which, others});
}

std::string distinct_name(std::span<const CataloguePair> pairs, std::size_t pair) {
  std::string name = observing::pair_name(pairs[pair]);
  const std::vector<std::size_t> rows = same_name(pairs, pair);
  if (rows.size() < 2) return name;
  if (components_differ(pairs, rows)) return name + " " + pairs[pair].components;
  return name + " " + arcseconds(pairs[pair].separation_arcsec);
}

}  // namespace tarel::log_tool
