#include "tools/log/log_run.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "base/write_fully.h"
#include "base/written_out.h"
#include "log/observing_log.h"
#include "log/pair_match.h"
#include "log/pairs/log_file.h"
#include "log/pairs/observed_pairs.h"
#include "log/position_angle.h"
#include "messages/system_reason.h"
#include "messages/translation.h"
#include "time_zone/clock_choice.h"
#include "tools/log/list_formats.h"
#include "tools/log/log_entries.h"
#include "tools/log/log_import.h"
#include "tools/log/log_inputs.h"
#include "tools/log/log_list.h"
#include "tools/log/log_options.h"
#include "tools/log/log_store.h"
#include "tools/log/observation_time.h"
#include "tools/log/pair_choice.h"

#ifndef TAREL_VERSION
#define TAREL_VERSION "0"
#endif

namespace tarel::log_tool {

namespace {

namespace fs = std::filesystem;
using namespace observing;

int message(int err, const std::string& text, int status) {
  write_fully(err, "tarel-log: " + written_out(text) + "\n");
  return status;
}

int usage_error(int err, const std::string& problem) {
  write_fully(err, "tarel-log: " + written_out(problem) + "\n" + tr("Więcej: 'tarel-log --help'.") + "\n");
  return status_usage;
}

// The output, or the reason it could not be written. A reader that has gone
// (a closed pipe, `| head`) has taken what it wanted: the run ends quietly.
int emit(int out, int err, const std::string& text) {
  if (write_fully(out, text)) return 0;
  if (errno == EPIPE) return 0;
  return message(err, fill(tr("nie można zapisać wyniku: {}"), {system_reason(errno)}), status_failed);
}

// What a command works on.
struct Run {
  const LogOptions& o;
  fs::path log_path;
  std::string log_name;  // as messages name it
  tz::TimeZone zone;
  std::chrono::sys_seconds now;
  int out, err;
};

std::string split_phrase(const std::optional<Split>& split) {
  if (!split) return "";
  switch (*split) {
    case Split::yes:
      return tr(", rozdzielona");
    case Split::no:
      return tr(", nierozdzielona");
    case Split::partly:
      break;
  }
  return tr(", rozdzielona częściowo");
}

// "PA 57° (katalog 54°, błąd +3°)": the estimate against the catalogue's
// angle at that moment, which the observer hears at once.
std::string angle_phrase(const LogOptions& o, double catalogue_deg) {
  if (!o.pa_estimate_deg) return "";
  const double error = position_angle_error(*o.pa_estimate_deg, catalogue_deg);
  std::string error_text = error > 0.05 ? "+" : "";
  error_text += number_text(error, 1);
  return fill(tr("; PA {}° (katalog {}°, błąd {}°)"),
              {number_text(*o.pa_estimate_deg, 1), number_text(catalogue_deg, 1), error_text});
}

int failed(const Run& r, const StoreProblem& problem) {
  if (problem.status == status_usage) return usage_error(r.err, problem.message);
  message(r.err, problem.message, problem.status);
  if (!problem.hint.empty()) write_fully(r.err, problem.hint + "\n");
  return problem.status;
}

// The catalogue and the settings, and a line on standard error where the
// doubles.csv beside doubles.dat was left out.
Result<LogInputs, StoreProblem> inputs_of(const Run& r) {
  auto read = read_log_inputs(r.o.directory);
  if (!read) return Refusal{StoreProblem{read.problem().message, status_failed, read.problem().hint}};
  if (!read->details_left_out.empty()) message(r.err, read->details_left_out, 0);
  return std::move(*read);
}

// Everything add needs besides the log, checked before the log is locked.
struct AddRequest {
  LogInputs inputs;
  ChosenPair chosen;
  int aperture_mm = 0;
  std::chrono::sys_seconds moment;
};

Result<AddRequest, StoreProblem> add_request(const Run& r) {
  const LogOptions& o = r.o;
  auto inputs = inputs_of(r);
  if (!inputs) return Refusal{inputs.problem()};
  auto chosen = choose_pair(o.operands.front(), inputs->catalogue.pairs, o.components, o.separation_arcsec);
  if (!chosen) return Refusal{StoreProblem{chosen.problem(), status_usage}};
  const int aperture = o.aperture_mm.value_or(inputs->aperture_mm);
  if (aperture < 1)
    return Refusal{StoreProblem{tr("settings.cfg podaje aperturę 0 mm: podaj ją opcją --aperture MM"), status_usage}};
  auto moment = observation_moment(o.date, o.time, r.zone, r.now);
  if (!moment) return Refusal{StoreProblem{moment.problem(), status_usage}};
  return AddRequest{std::move(*inputs), std::move(*chosen), aperture, *moment};
}

// The observation the options tell of, added to the log with the entries it
// refers to; refused where the log knows no telescope of the aperture and no
// focal length is given.
Result<Done, StoreProblem> add_observation(ObservingLog& log, const Run& r, const AddRequest& q) {
  const LogOptions& o = r.o;
  auto scope = scope_entry(log, q.aperture_mm, o.focal_length_mm);
  if (!scope) return Refusal{StoreProblem{scope.problem(), status_usage}};
  std::vector<std::optional<std::size_t>> of_targets =
      target_pairs(log, q.inputs.catalogue.pairs, q.inputs.catalogue.rules);
  DoubleStarObservation observation;
  observation.begin = log_time(q.moment, r.zone);
  observation.observer_id = observer_entry(log, o.observer);
  observation.site_id = site_entry(log, q.inputs.latitude_deg, q.inputs.longitude_deg, r.zone, q.moment);
  observation.session_id = session_entry(log, observation.site_id, observation.begin);
  observation.scope_id = *scope;
  observation.target_id = target_entry(log, q.inputs.catalogue.pairs, q.chosen.pair, of_targets);
  observation.seeing = o.seeing;
  observation.magnification = o.magnification;
  observation.finding.split = o.split;
  observation.finding.main_colour = o.main_colour;
  observation.finding.companion_colour = o.companion_colour;
  observation.finding.note = o.note;
  observation.finding.pa_estimate_deg = o.pa_estimate_deg;
  observation.id = new_id(log, "observation");
  log.observations.push_back(std::move(observation));
  return Done{};
}

// What was written, and, for a name of several rows, which one it was.
std::string add_report(const Run& r, const AddRequest& q) {
  std::string report;
  if (std::string note = choice_note(r.o.operands.front(), q.chosen, q.inputs.catalogue.pairs); !note.empty())
    report += written_out(note) + "\n";
  const std::string when = day_and_minute(q.moment, r.zone) + " " + r.zone.clock_at(q.moment).abbreviation;
  const std::string saved =
      fill(tr("Zapisano w {}: {}, {}"), {r.log_name, distinct_name(q.inputs.catalogue.pairs, q.chosen.pair), when}) +
      split_phrase(r.o.split) +
      angle_phrase(r.o, catalogue_angle(q.inputs.catalogue, q.chosen.pair, log_time(q.moment, r.zone)));
  report += written_out(saved);
  report += '\n';
  return report;
}

int add(const Run& r) {
  auto request = add_request(r);
  if (!request) return failed(r, request.problem());
  auto lock = LogLock::take(r.log_path, lock_patience);
  if (!lock) return failed(r, lock.problem());
  auto log = read_log_to_change(r.log_path, r.log_name);
  if (!log) return failed(r, log.problem());
  if (auto added = add_observation(*log, r, *request); !added) return failed(r, added.problem());
  if (auto written = write_log(r.log_path, r.log_name, *log); !written) return failed(r, written.problem());
  return emit(r.out, r.err, add_report(r, *request));
}

int list(const Run& r) {
  const LogOptions& o = r.o;
  auto inputs = inputs_of(r);
  if (!inputs) return failed(r, inputs.problem());
  std::optional<std::vector<std::size_t>> only;
  if (o.pair) {
    only = pairs_named(*o.pair, inputs->catalogue.pairs);
    if (only->empty()) return usage_error(r.err, fill(tr("nieznana para '{}'"), {*o.pair}));
  }
  auto log = read_log_file(r.log_path, o.file ? InputSource::named : InputSource::found);
  if (!log) {
    const LogFileProblem& problem = log.problem();
    std::string text = log_file_fault(r.log_name, problem);
    if (problem.kind == LogFileProblem::Kind::file && problem.file.kind == FileProblem::Kind::system &&
        problem.file.error == ENOENT)
      text += tr(" (dziennik zaczyna pierwsze tarel-log add)");
    return message(r.err, text, status_failed);
  }
  ListReport report = list_observations(*log, inputs->catalogue, only);
  report.file = r.log_name;
  report.zone = r.zone;
  switch (o.format) {
    case OutputFormat::csv:
      return emit(r.out, r.err, format_csv(report));
    case OutputFormat::json:
      return emit(r.out, r.err, format_json(report, TAREL_VERSION));
    case OutputFormat::table:
      break;
  }
  return emit(r.out, r.err, format_table(report));
}

int import(const Run& r) {
  const LogOptions& o = r.o;
  auto inputs = inputs_of(r);
  if (!inputs) return failed(r, inputs.problem());
  const std::string& file = o.operands.front();
  auto from = read_log_file(file, InputSource::named);
  if (!from) return message(r.err, log_file_fault(file, from.problem()), status_failed);
  auto lock = LogLock::take(r.log_path, lock_patience);
  if (!lock) return failed(r, lock.problem());
  auto into = read_log_to_change(r.log_path, r.log_name);
  if (!into) return failed(r, into.problem());
  const ImportOutcome outcome = import_observations(*into, *from, inputs->catalogue);
  if (outcome.taken > 0)
    if (auto written = write_log(r.log_path, r.log_name, *into); !written) return failed(r, written.problem());
  return emit(r.out, r.err, import_report(written_out(file), outcome));
}

}  // namespace

int run_log(const std::vector<std::string>& args, std::chrono::sys_seconds now, int out, int err) {
  auto parsed = parse_options(args);
  if (!parsed) return usage_error(err, parsed.problem());
  const LogOptions& o = *parsed;
  if (o.help) return emit(out, err, usage_text(o.command));
  if (o.version) return emit(out, err, std::string("tarel-log ") + TAREL_VERSION + "\n");
  auto zone = tz::chosen_clock(o.utc, o.time_zone);
  if (!zone)
    return zone.problem().usage ? usage_error(err, zone.problem().message)
                                : message(err, zone.problem().message, status_failed);
  const fs::path log_path = o.file        ? fs::path(*o.file)
                            : o.directory ? fs::path(*o.directory) / log_file_name
                                          : fs::path(log_file_name);
  const std::string log_name = o.file ? *o.file : log_path.string();
  Run run{o, log_path, log_name, std::move(*zone), now, out, err};
  switch (o.command) {
    case Command::add:
      return add(run);
    case Command::list:
      return list(run);
    case Command::import:
      return import(run);
    case Command::none:
      break;
  }
  return usage_error(err, tr("podaj polecenie: add, list albo import"));
}

}  // namespace tarel::log_tool
