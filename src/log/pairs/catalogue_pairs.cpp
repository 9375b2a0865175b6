#include "log/pairs/catalogue_pairs.h"

#include <algorithm>

#include "catalogue/star_place.h"
#include "console/cp852.h"
#include "log/oal_values.h"

namespace tarel::observing {

std::vector<CataloguePair> catalogue_pairs(std::span<const StarRecord> stars) {
  std::vector<CataloguePair> pairs;
  pairs.reserve(stars.size());
  for (const StarRecord& star : stars) {
    CataloguePair p;
    p.constellation = utf8_from_cp852(star.constellation.text());
    p.name = utf8_from_cp852(star.name.text());
    p.hd = star.hd_number;
    p.ra_hours = right_ascension_hours(star);
    p.dec_deg = declination_degrees(star);
    p.separation_arcsec = star.separation;
    p.position_angle_deg = star.position_angle;
    p.mag1 = star.mag1;
    p.mag2 = star.mag2;
    pairs.push_back(std::move(p));
  }
  return pairs;
}

LogCatalogue log_catalogue(std::span<const StarRecord> stars, std::span<const PairDetails> all_details) {
  LogCatalogue c;
  c.pairs = catalogue_pairs(stars);
  c.orbits.resize(c.pairs.size());
  for (std::size_t k = 0; k < c.pairs.size() && k < all_details.size(); ++k) {
    const PairDetails* details = &all_details[k];
    CataloguePair& p = c.pairs[k];
    p.wds = details->wds;
    p.discoverer = details->discoverer;
    p.components = details->components;
    if (details->ra_j2000_hours && details->dec_j2000_degrees) {
      p.ra_hours = *details->ra_j2000_hours;
      p.dec_deg = *details->dec_j2000_degrees;
    }
    if (details->orbit) c.orbits[k] = details->orbit->elements;
  }
  const bool to_the_second = !all_details.empty() && all_details.size() == stars.size() &&
                             std::all_of(all_details.begin(), all_details.end(),
                                         [](const auto& d) { return d.ra_j2000_hours && d.dec_j2000_degrees; });
  c.rules = to_the_second ? MatchRules{} : record_match_rules;
  return c;
}

namespace {

// The row's angle, or the orbit's at the moment.
double angle_from_first_star(const LogCatalogue& catalogue, std::size_t pair, const DateTime& when) {
  const std::optional<OrbitElements>& orbit = catalogue.orbits[pair];
  if (!orbit) return catalogue.pairs[pair].position_angle_deg;
  // The Julian year of the moment (as written, where the time has no offset).
  const double days = static_cast<double>(order_minutes(when)) / (24 * 60);
  const double julian_year = 2000.0 + (days + 2440587.5 - 2451545.0) / 365.25;
  return orbit_place(*orbit, julian_year).position_angle_deg;
}

}  // namespace

double catalogue_angle(const LogCatalogue& catalogue, std::size_t pair, const DateTime& when) {
  const double angle = angle_from_first_star(catalogue, pair, when);
  const CataloguePair& p = catalogue.pairs[pair];
  if (p.mag2 >= p.mag1) return angle;
  return angle + 180 >= 360 ? angle - 180 : angle + 180;
}

std::string pair_name(const CataloguePair& pair) { return pair.constellation + " " + pair.name; }

}  // namespace tarel::observing
