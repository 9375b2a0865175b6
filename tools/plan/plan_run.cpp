#include "tools/plan/plan_run.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/write_fully.h"
#include "base/written_out.h"
#include "console/polish_time.h"
#include "messages/system_reason.h"
#include "messages/translation.h"
#include "plan/night_plan.h"
#include "search/engine/selection.h"
#include "search/search_defaults.h"
#include "time_zone/clock_choice.h"
#include "tools/plan/plan_csv.h"
#include "tools/plan/plan_json.h"
#include "tools/plan/plan_log.h"
#include "tools/plan/plan_options.h"
#include "tools/plan/plan_report.h"
#include "tools/plan/plan_table.h"
#include "tools/plan/plan_times.h"
#include "tools/plan/report_order.h"
#include "working/working_files.h"

#ifndef TAREL_VERSION
#define TAREL_VERSION "0"
#endif

namespace tarel::plan_tool {

namespace {

int message(int err, const std::string& text, int status) {
  write_fully(err, "tarel-plan: " + text + "\n");
  return status;
}

int usage_error(int err, const std::string& problem) {
  return message(err, problem + "\n" + tr("Więcej: 'tarel-plan --help'."), status_usage);
}

// The output, or the reason it could not be written. A reader that has gone
// (a closed pipe, `| head`) has taken what it wanted: the run ends quietly.
int emit(int out, int err, const std::string& text) {
  if (write_fully(out, text)) return 0;
  if (errno == EPIPE) return 0;
  return message(err, fill(tr("nie można zapisać wyniku: {}"), {system_reason(errno)}), status_failed);
}

std::string decimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

std::chrono::sys_days days_of(const plan::CivilDate& d) {
  using namespace std::chrono;
  return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
}

plan::CivilDate date_of(std::chrono::sys_days d) {
  std::chrono::year_month_day ymd{d};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The date on the zone's calendar at a moment.
std::chrono::sys_days zone_date(plan::Instant t, const tz::TimeZone& zone) {
  return std::chrono::sys_days{std::chrono::floor<std::chrono::days>(zone.local_time(second_of(t))).time_since_epoch()};
}

// Why a step of the run gives no plan: the message and the exit status.
struct Stop {
  std::string message;
  int status = status_failed;
};

// The site of the options, or of the settings.
Result<plan::Site, Stop> site_of(const PlanOptions& o, const ObserverSettings& s) {
  plan::Site site;
  site.latitude_deg = o.latitude_deg.value_or(settings_latitude_deg(s));
  site.longitude_deg = o.longitude_deg.value_or(settings_longitude_deg(s));
  if (std::fabs(site.latitude_deg) > 90 || std::fabs(site.longitude_deg) > 180)
    return Refusal{Stop{fill(tr("settings.cfg: miejsce poza zakresem ({}°, {}°); podaj --lat i --lon"),
                             {decimal(site.latitude_deg), decimal(site.longitude_deg)})}};
  return site;
}

// The pairs of the search form's first search, with the options' changes;
// the altitude test of "visible now" is the night's, not the form's.
struct Selected {
  std::vector<StarRecord> stars;
  std::vector<PairDetails> details;                            // one for each star, or none
  std::vector<std::optional<observing::PairRecord>> observed;  // one for each star, or none
  int aperture_mm = 0;                                         // the telescope's, for the verdict
};

Result<Selected, Stop> selected_stars(const PlanOptions& o, WorkingFiles& inputs, PlanLog& log, plan::Instant now) {
  SearchCriteria criteria;
  init_search_criteria(criteria, inputs.settings, polish_civil_time(second_of(now)));
  if (o.mag1_limit) criteria.mag1_limit = *o.mag1_limit;
  if (o.mag2_limit) criteria.mag2_limit = *o.mag2_limit;
  if (criteria.mag1_limit > criteria.mag2_limit)
    return Refusal{Stop{fill(tr("granica mag1 ({}) większa niż granica mag2 ({})"),
                             {decimal(criteria.mag1_limit), decimal(criteria.mag2_limit)}),
                        status_usage}};
  if (o.max_separation) criteria.max_separation = static_cast<std::uint16_t>(*o.max_separation);
  if (o.aperture_mm) criteria.min_aperture = static_cast<std::uint16_t>(*o.aperture_mm);
  Selected selected;
  selected.aperture_mm = criteria.min_aperture;
  if (o.all_pairs) criteria.min_aperture = 65535;
  criteria.want_colourful = o.colourful;
  criteria.want_multiple = o.multiple;
  criteria.want_test_pair = o.test_pairs;
  criteria.constellation_index = static_cast<std::uint8_t>(o.constellation_index);
  criteria.visible_now = false;
  Selection selection(criteria, SiderealContext{});
  // The catalogue's stars (and their details beside them) are kept in place,
  // in their order: a catalogue of 65,535 stars is not held twice.
  const bool with_details = inputs.details.size() == inputs.stars.size();
  const bool with_log = log.records.size() == inputs.stars.size();
  // --not-split: the pairs that an observation has split are done with.
  auto split_already = [&](std::size_t k) {
    return o.not_split && with_log && log.records[k] && log.records[k]->ever_split;
  };
  std::size_t kept = 0;
  for (std::size_t k = 0; k < inputs.stars.size(); ++k) {
    if (!selection.matches(inputs.stars[k]) || split_already(k)) continue;
    if (kept != k) {
      inputs.stars[kept] = inputs.stars[k];
      if (with_details) inputs.details[kept] = std::move(inputs.details[k]);
      if (with_log) log.records[kept] = std::move(log.records[k]);
    }
    ++kept;
  }
  inputs.stars.resize(kept);
  if (with_details) inputs.details.resize(kept);
  if (with_log) log.records.resize(kept);
  selected.stars = std::move(inputs.stars);
  if (with_details) selected.details = std::move(inputs.details);
  if (with_log) selected.observed = std::move(log.records);
  return selected;
}

std::vector<plan::J2000Place> places_of(const Selected& selected) {
  std::vector<plan::J2000Place> places;
  places.reserve(selected.stars.size());
  for (std::size_t k = 0; k < selected.stars.size(); ++k)
    places.push_back(planned_place(selected.stars[k], k < selected.details.size() ? &selected.details[k] : nullptr));
  return places;
}

// The plan of the selected pairs for the night the options name, as the
// formats write it.
PlanReport planned_report(const PlanOptions& o, const plan::Site& site, tz::TimeZone zone, const Selected& selected,
                          plan::Instant now) {
  const double darkness_deg = plan::sun_altitude_deg(o.darkness);
  DatesBy dates = o.time_zone ? DatesBy::zone : DatesBy::site;
  PlanReport report;
  report.date = o.date ? *o.date : default_evening(site, darkness_deg, now, zone, dates);
  plan::PlanRequest request{site, evening_of(report.date, site, zone, dates), darkness_deg, o.min_altitude_deg,
                            o.verbose};
  report.site = site;
  report.darkness = o.darkness;
  report.aperture_mm = selected.aperture_mm;
  report.seeing_arcsec = o.seeing_arcsec;
  report.min_altitude_deg = o.min_altitude_deg;
  report.zone = std::move(zone);
  report.verbose = o.verbose;
  report.hide_pa = o.hide_pa;
  add_planned_pairs(report, plan::plan_night(request, places_of(selected)), selected.stars, selected.details,
                    selected.observed);
  sort_rows(report.rows, o.sort);
  return report;
}

std::string formatted(const PlanReport& report, OutputFormat format, int width) {
  switch (format) {
    case OutputFormat::csv:
      return format_csv(report);
    case OutputFormat::json:
      return format_json(report, TAREL_VERSION);
    case OutputFormat::table:
      break;
  }
  return format_table(report, width);
}

int stopped(int err, const Stop& stop) {
  return stop.status == status_usage ? usage_error(err, stop.message) : message(err, stop.message, stop.status);
}

}  // namespace

plan::CivilDate evening_of(const plan::CivilDate& date, const plan::Site& site, const tz::TimeZone& zone,
                           DatesBy dates) {
  if (dates == DatesBy::site) return date;
  std::chrono::sys_days noon_date = zone_date(plan::night_span(site, date).start, zone);
  std::chrono::sys_days wanted = days_of(date);
  if (noon_date == wanted) return date;
  return date_of(wanted + (noon_date < wanted ? std::chrono::days{1} : std::chrono::days{-1}));
}

plan::CivilDate default_evening(const plan::Site& site, double darkness_altitude_deg, plan::Instant now,
                                const tz::TimeZone& zone, DatesBy dates) {
  std::chrono::sys_days date = zone_date(now, zone) - std::chrono::days{1};
  for (int k = 0; k < 2; ++k, date += std::chrono::days{1}) {
    plan::CivilDate evening = evening_of(date_of(date), site, zone, dates);
    if (now < plan::plan_night_only({site, evening, darkness_altitude_deg, 18}).dark.end) return date_of(date);
  }
  return date_of(date);
}

int run_plan(const std::vector<std::string>& args, plan::Instant now, int out, int err, int terminal_width) {
  auto parsed = parse_options(args);
  if (!parsed) return usage_error(err, parsed.problem());
  const PlanOptions& o = *parsed;
  if (o.help) return emit(out, err, usage_text());
  if (o.version) return emit(out, err, std::string("tarel-plan ") + TAREL_VERSION + "\n");
  auto zone = tz::chosen_clock(o.utc, o.time_zone);
  if (!zone) return stopped(err, Stop{zone.problem().message, zone.problem().usage ? status_usage : status_failed});
  auto inputs = read_working_files(o.directory);
  if (!inputs) {
    const WorkingFilesProblem& p = inputs.problem();
    return message(err, p.hint.empty() ? p.message : p.message + "\n" + p.hint, status_failed);
  }
  // A doubles.csv that does not go with doubles.dat is left out, and said so.
  if (inputs->details_warning) write_fully(err, "tarel-plan: " + *inputs->details_warning + "\n");
  auto site = site_of(o, inputs->settings);
  if (!site) return stopped(err, site.problem());
  // The observing log, where there is one; one that cannot be read is left out, and said so.
  PlanLog log = read_plan_log(o.directory, inputs->stars, inputs->details);
  if (log.left_out) write_fully(err, "tarel-plan: " + written_out(*log.left_out) + "\n");
  auto selected = selected_stars(o, *inputs, log, now);
  if (!selected) return stopped(err, selected.problem());
  PlanReport report = planned_report(o, *site, std::move(*zone), *selected, now);
  return emit(out, err, formatted(report, o.format, terminal_width));
}

}  // namespace tarel::plan_tool
