#include "log/pair_match.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "log/star_names.h"

namespace tarel::observing {
namespace {

// What a target says of which pair it is.
struct Identity {
  std::vector<std::string> wds;
  std::vector<std::string> discoverers;
  std::vector<std::int32_t> hd;
  std::vector<NamedStar> stars;
  std::string components;
  std::optional<EquatorialPosition> place;
  std::optional<double> separation_arcsec;

  bool named() const { return !wds.empty() || !discoverers.empty() || !hd.empty() || !stars.empty(); }
};

template <class T>
bool among(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void add_once(std::vector<T>& list, const T& value) {
  if (!among(list, value)) list.push_back(value);
}

void read_name(Identity& id, std::string_view text, const std::string& constellation) {
  if (auto wds = parse_wds(text)) {
    add_once(id.wds, wds->wds);
    if (id.components.empty()) id.components = wds->components;
  }
  if (auto d = parse_discoverer(text)) {
    add_once(id.discoverers, d->discoverer);
    if (id.components.empty()) id.components = d->components;
  }
  if (auto hd = parse_hd_number(text)) add_once(id.hd, *hd);
  if (auto star = parse_named_star(text)) add_once(id.stars, *star);
  // A designation alone, with the target's constellation element.
  if (auto designation = parse_designation(text); designation && !constellation.empty())
    if (auto c = parse_constellation(constellation)) add_once(id.stars, NamedStar{*c, *designation});
}

Identity identity_of(const DoubleStarTarget& t) {
  Identity id;
  id.components = t.components;
  if (!t.wds.empty()) id.wds.push_back(t.wds);
  if (auto d = parse_discoverer(t.discoverer)) id.discoverers.push_back(d->discoverer);
  read_name(id, t.name, t.constellation);
  for (const std::string& alias : t.aliases) read_name(id, alias, t.constellation);
  if (t.position && (!t.position->frame || t.position->frame->equinox == "J2000")) id.place = t.position;
  if (t.separation) id.separation_arcsec = t.separation->degrees() * 3600;
  return id;
}

std::string discoverer_of(const CataloguePair& p) {
  auto d = parse_discoverer(p.discoverer);
  return d ? d->discoverer : "";
}

// Whether a pair is certainly another one: its WDS designation or HD number
// is known and not the target's.
bool contradicts(const CataloguePair& p, const Identity& id) {
  if (!p.wds.empty() && !id.wds.empty() && std::find(id.wds.begin(), id.wds.end(), p.wds) == id.wds.end()) return true;
  return p.hd != 0 && !id.hd.empty() && std::find(id.hd.begin(), id.hd.end(), p.hd) == id.hd.end();
}

bool named_as(const CataloguePair& p, const NamedStar& star, bool letter_only) {
  if (p.constellation != star.constellation) return false;
  if (!letter_only) return p.name == star.designation;
  auto letter = greek_letter_of(p.name);
  return letter && *letter == star.designation;
}

// Whether the pair is the one the target's designations of one kind name;
// by name, letter_only takes a letter without an index for every index.
bool designated_as(const CataloguePair& p, const Identity& id, MatchBasis basis, bool letter_only) {
  switch (basis) {
    case MatchBasis::wds:
      return !p.wds.empty() && among(id.wds, p.wds);
    case MatchBasis::discoverer: {
      const std::string discoverer = discoverer_of(p);
      return !discoverer.empty() && among(id.discoverers, discoverer);
    }
    case MatchBasis::hd:
      return p.hd != 0 && among(id.hd, p.hd);
    case MatchBasis::name:
      return std::any_of(id.stars.begin(), id.stars.end(),
                         [&](const NamedStar& s) { return named_as(p, s, letter_only); });
    case MatchBasis::position:
      break;
  }
  return false;
}

double separation_in_degrees(const CataloguePair& p, const EquatorialPosition& place) {
  constexpr double radians = std::numbers::pi / 180;
  double ra1 = p.ra_hours * 15 * radians;
  double dec1 = p.dec_deg * radians;
  double ra2 = place.ra.degrees() * radians;
  double dec2 = place.dec.degrees() * radians;
  double h = std::pow(std::sin((dec2 - dec1) / 2), 2) +
             std::cos(dec1) * std::cos(dec2) * std::pow(std::sin((ra2 - ra1) / 2), 2);
  return 2 * std::asin(std::min(1.0, std::sqrt(h))) / radians;
}

// The kinds of designation in the order they decide.
constexpr MatchBasis designations[] = {MatchBasis::wds, MatchBasis::discoverer, MatchBasis::hd, MatchBasis::name};

class Matcher {
 public:
  Matcher(const Identity& id, std::span<const CataloguePair> pairs, const MatchRules& rules)
      : id_(id), pairs_(pairs), rules_(rules) {}

  PairMatch match() const {
    for (MatchBasis basis : designations) {
      for (bool letter_only : {false, true}) {
        if (letter_only && basis != MatchBasis::name) continue;
        auto m = found_by(basis, [&](const CataloguePair& p) { return designated_as(p, id_, basis, letter_only); });
        if (m) return *m;
      }
    }
    if (id_.place) {
      auto m = found_by(MatchBasis::position, [&](const CataloguePair& p) {
        return separation_in_degrees(p, *id_.place) * 60 <= rules_.position_tolerance_arcmin &&
               (!id_.separation_arcsec || separation_fits(p));
      });
      if (m) return *m;
    }
    PairMatch none;
    none.reason = id_.named() || id_.place ? NoMatch::not_in_catalogue : NoMatch::unidentified;
    return none;
  }

 private:
  template <class Test>
  std::optional<PairMatch> found_by(MatchBasis basis, Test&& test) const {
    std::vector<std::size_t> found;
    for (std::size_t k = 0; k < pairs_.size(); ++k)
      if (!contradicts(pairs_[k], id_) && test(pairs_[k])) found.push_back(k);
    if (found.empty()) return std::nullopt;
    PairMatch m;
    m.basis = basis;
    m.candidates = found.size();
    m.pair = choose(found);
    if (!m.pair) m.reason = NoMatch::ambiguous;
    return m;
  }

  bool separation_fits(const CataloguePair& p) const {
    double tolerance = std::max(rules_.separation_margin_arcsec, rules_.separation_tolerance * p.separation_arcsec);
    return std::fabs(*id_.separation_arcsec - p.separation_arcsec) <= tolerance;
  }

  // One of several pairs: by the components, or by the separation.
  std::optional<std::size_t> choose(std::vector<std::size_t> found) const {
    if (found.size() > 1 && !id_.components.empty()) {
      std::vector<std::size_t> same;
      for (std::size_t k : found)
        if (pairs_[k].components == id_.components) same.push_back(k);
      if (!same.empty()) found = same;
    }
    if (found.size() == 1) return found.front();
    if (!id_.separation_arcsec) return std::nullopt;
    auto off = [&](std::size_t k) { return std::fabs(pairs_[k].separation_arcsec - *id_.separation_arcsec); };
    std::sort(found.begin(), found.end(), [&](std::size_t a, std::size_t b) { return off(a) < off(b); });
    if (!separation_fits(pairs_[found[0]]) || off(found[0]) == off(found[1])) return std::nullopt;
    return found[0];
  }

  const Identity& id_;
  std::span<const CataloguePair> pairs_;
  const MatchRules& rules_;
};

}  // namespace

PairMatch match_target(const DoubleStarTarget& target, std::span<const CataloguePair> pairs, const MatchRules& rules) {
  Identity id = identity_of(target);
  return Matcher(id, pairs, rules).match();
}

std::vector<std::size_t> pairs_named(std::string_view name, std::span<const CataloguePair> pairs) {
  Identity id;
  read_name(id, name, "");
  std::vector<std::size_t> found;
  for (MatchBasis basis : designations) {
    for (std::size_t k = 0; k < pairs.size(); ++k)
      if (designated_as(pairs[k], id, basis, false)) found.push_back(k);
    if (!found.empty()) break;
  }
  return found;
}

}  // namespace tarel::observing
