#include "tools/log/log_entries.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "log/oal_values.h"
#include "log/pairs/catalogue_pairs.h"
#include "messages/translation.h"

namespace tarel::log_tool {

namespace {

using namespace observing;

// The account's full name (the password database's first field of its
// comment), else its login name.
std::string account_name() {
  const passwd* entry = ::getpwuid(::getuid());
  if (!entry) return "";
  std::string gecos = entry->pw_gecos ? entry->pw_gecos : "";
  gecos = gecos.substr(0, gecos.find(','));
  if (gecos.find_first_not_of(' ') != std::string::npos) return gecos;
  return entry->pw_name ? entry->pw_name : "";
}

Observer observer_named(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  Observer o;
  const std::size_t space = name.rfind(' ');
  if (space == std::string::npos) {
    o.name = name;
  } else {
    o.name = name.substr(0, space);
    o.surname = name.substr(space + 1);
    while (!o.name.empty() && o.name.back() == ' ') o.name.pop_back();
  }
  return o;
}

// "52°14′00″N 21°01′00″E", to the second.
std::string place_name(double latitude_deg, double longitude_deg) {
  auto part = [](double degrees, const char* positive, const char* negative, int width) {
    const long seconds = std::lround(std::fabs(degrees) * 3600);
    char text[48];
    std::snprintf(text, sizeof text, "%0*ld°%02ld′%02ld″%s", width, seconds / 3600, seconds / 60 % 60, seconds % 60,
                  degrees < 0 || std::signbit(degrees) ? negative : positive);
    return std::string(text);
  };
  return part(latitude_deg, "N", "S", 2) + " " + part(longitude_deg, "E", "W", 2);
}

// The zone's offset when it is not on summer time: at the moment, or half a
// year either side of it.
int standard_offset_minutes(const tz::TimeZone& zone, std::chrono::sys_seconds at) {
  for (std::chrono::days shift : {std::chrono::days{0}, std::chrono::days{-182}, std::chrono::days{182}}) {
    const tz::ZoneClock& clock = zone.clock_at(at + shift);
    if (!clock.summer) return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(clock.offset).count());
  }
  return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(zone.clock_at(at).offset).count());
}

// The night a time belongs to: its date on the clock it is written in, twelve
// hours back, so that a night's evening and morning are one.
long long night_of(const DateTime& t) {
  const long long from_noon = local_minutes(t) - 12 * 60;
  constexpr long long day = 24 * 60;
  return from_noon >= 0 ? from_noon / day : -((-from_noon + day - 1) / day);
}

// The catalogue's reals without the six-byte form's noise (6.30000000000291).
double rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace

std::string observer_entry(ObservingLog& log, const std::optional<std::string>& name) {
  if (!name && !log.observers.empty()) return log.observers.front().id;
  Observer wanted = observer_named(name.value_or(account_name()));
  for (const Observer& o : log.observers)
    if (o.name == wanted.name && o.surname == wanted.surname) return o.id;
  wanted.id = new_id(log, "observer");
  log.observers.push_back(wanted);
  return wanted.id;
}

std::string site_entry(ObservingLog& log, double latitude_deg, double longitude_deg, const tz::TimeZone& zone,
                       std::chrono::sys_seconds at) {
  constexpr double one_second = 1.0 / 3600;
  for (const Site& s : log.sites)
    if (std::fabs(s.latitude.degrees() - latitude_deg) < one_second &&
        std::fabs(s.longitude.degrees() - longitude_deg) < one_second)
      return s.id;
  Site site;
  site.id = new_id(log, "site");
  site.name = place_name(latitude_deg, longitude_deg);
  site.latitude = Angle::in_degrees(latitude_deg);
  site.longitude = Angle::in_degrees(longitude_deg);
  site.timezone_minutes = standard_offset_minutes(zone, at);
  log.sites.push_back(site);
  return site.id;
}

Result<std::string> scope_entry(ObservingLog& log, int aperture_mm, std::optional<double> focal_length_mm) {
  for (const Scope& s : log.scopes)
    if (std::fabs(s.aperture_mm - aperture_mm) < 0.5 &&
        (!focal_length_mm || std::fabs(s.focal_length_mm - *focal_length_mm) < 0.5))
      return s.id;
  if (!focal_length_mm)
    return Refusal{fill(tr("dziennik nie zna jeszcze teleskopu {} mm: podaj raz jego ogniskową, --focal-length MM "
                           "(OAL jej wymaga; dziennik ją zapamięta)"),
                        {std::to_string(aperture_mm)})};
  Scope scope;
  scope.id = new_id(log, "scope");
  scope.model =
      fill(tr("Teleskop {} mm, ogniskowa {} mm"), {std::to_string(aperture_mm), format_double(*focal_length_mm)});
  scope.aperture_mm = aperture_mm;
  scope.focal_length_mm = *focal_length_mm;
  log.scopes.push_back(scope);
  return scope.id;
}

std::string session_entry(ObservingLog& log, const std::string& site_id, const DateTime& at) {
  for (Session& s : log.sessions) {
    if (s.site_id != site_id || (night_of(s.begin) != night_of(at) && night_of(s.end) != night_of(at))) continue;
    if (order_minutes(at) < order_minutes(s.begin)) s.begin = at;
    if (order_minutes(at) > order_minutes(s.end)) s.end = at;
    return s.id;
  }
  Session session;
  session.id = new_id(log, "session");
  session.begin = at;
  session.end = at;
  session.site_id = site_id;
  log.sessions.push_back(session);
  return session.id;
}

DoubleStarTarget target_of(const CataloguePair& pair) {
  DoubleStarTarget t;
  t.datasource = "Tarel doubles.dat";
  t.name = pair_name(pair);
  if (pair.hd != 0) t.aliases.push_back("HD " + std::to_string(pair.hd));
  t.wds = pair.wds;
  t.discoverer = pair.discoverer;
  t.components = pair.components;
  t.position = EquatorialPosition{Angle::in_degrees(pair.ra_hours * 15), Angle::in_degrees(pair.dec_deg), std::nullopt};
  t.constellation = pair.constellation;
  t.magnitude = rounded(pair.mag1, 2);
  t.separation = Angle::in_arcseconds(rounded(pair.separation_arcsec, 3));
  t.position_angle_deg = static_cast<int>(std::lround(pair.position_angle_deg)) % 360;
  t.companion_magnitude = rounded(pair.mag2, 2);
  return t;
}

std::string target_entry(ObservingLog& log, std::span<const CataloguePair> pairs, std::size_t pair,
                         std::vector<std::optional<std::size_t>>& pair_of_target) {
  for (std::size_t k = 0; k < pair_of_target.size() && k < log.targets.size(); ++k)
    if (pair_of_target[k] == pair) return log.targets[k].id;
  DoubleStarTarget t = target_of(pairs[pair]);
  t.id = new_id(log, "target");
  log.targets.push_back(t);
  pair_of_target.resize(log.targets.size() - 1);
  pair_of_target.push_back(pair);
  return t.id;
}

}  // namespace tarel::log_tool
