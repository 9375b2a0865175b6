#include "tools/catalogue/working_directory.h"

#include <algorithm>
#include <system_error>

#include "catalogue/catalogue_csv.h"
#include "catalogue/catalogue_image.h"
#include "catalogue/full_catalogue.h"
#include "files/held_signals.h"
#include "files/output_file.h"
#include "messages/system_reason.h"
#include "messages/translation.h"
#include "options/option_reader.h"
#include "settings/observer_settings.h"
#include "settings/settings_file.h"
#include "tools/catalogue/catalogue_tool.h"
#include "tools/catalogue/settings_arguments.h"
#include "tools/catalogue/tool_files.h"

namespace tarel::tool {

namespace fs = std::filesystem;

namespace {

// The installed files are at most as large as the largest of their kind: a
// catalogue of 65,535 stars, and a settings file with room to spare past
// its one record.
constexpr std::size_t catalogue_limit = (max_catalogue_stars + 1) * star_record_size;
constexpr std::size_t settings_limit = std::size_t{1} << 20;

// The names in a sentence: "a", "a i b", "a, b i c".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += k + 1 == names.size() ? tr(" i ") : ", ";
    text += names[k];
  }
  return text;
}

// An entry of that name, of any kind (a dangling symbolic link too).
bool taken(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// As `tarel-catalogue settings` takes it: 52:14:00N 21:01:00E.
std::string site_text(const ObserverSettings& s) {
  std::string text;
  auto angle = [&text](unsigned degrees, unsigned minutes, unsigned seconds, char letter) {
    text += std::to_string(degrees);
    for (unsigned part : {minutes, seconds}) {
      text += part < 10 ? ":0" : ":";
      text += std::to_string(part);
    }
    text += letter;
  };
  angle(s.lat_deg, s.lat_min, s.lat_sec, s.lat_north ? 'N' : 'S');
  text += ' ';
  angle(s.lon_deg, s.lon_min, s.lon_sec, s.lon_east ? 'E' : 'W');
  return text;
}

// A refusal of init, which leaves everything as it was.
std::string nothing_written(const std::string& problem) { return fill(tr("{}; nic nie zapisano"), {problem}); }

// The directory and those of its parents that do not exist yet, the
// innermost first: what making it creates, and undoing it removes.
std::vector<fs::path> missing_directories(const fs::path& directory) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path p = fs::absolute(directory, ec); !ec && !p.empty() && !taken(p); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  return missing;
}

}  // namespace

fs::path installed_data_directory() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return TAREL_INSTALLED_DATA_DIR;
  return (self.parent_path() / TAREL_DATA_FROM_BIN).lexically_normal();
}

Result<InitRequest> parse_init_arguments(const std::vector<std::string>& args) {
  enum : int { latitude = 256, longitude, aperture };
  static constexpr option long_options[] = {
      {"latitude", required_argument, nullptr, latitude},
      {"longitude", required_argument, nullptr, longitude},
      {"aperture", required_argument, nullptr, aperture},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  InitRequest request;
  bool have_directory = false;
  OptionReader reader(args);
  while (auto read = reader.next("h", long_options)) {
    switch (read->code) {
      case latitude:
        request.latitude = read->value;
        break;
      case longitude:
        request.longitude = read->value;
        break;
      case aperture:
        request.aperture = read->value;
        break;
      case 'h':
        request.help = true;
        return request;
      case OptionReader::problem:
        return Refusal{option_problem(*read, "init")};
      default:
        if (have_directory) return Refusal{fill(tr("init przyjmuje jeden katalog; '{}' byłby drugim"), {read->value})};
        request.directory = read->value;
        have_directory = true;
    }
  }
  return request;
}

Result<std::string> set_up_working_directory(const InitRequest& request, const fs::path& data_directory) {
  auto catalogue = read_input(data_directory / catalogue_file_name, InputSource::found, catalogue_limit);
  // Run from its build directory, or with the data removed, the program has
  // nothing to copy.
  const char* where = tr("{} (init kopiuje pliki zainstalowane razem z nim, z ../share/tarel obok jego katalogu bin)");
  if (!catalogue) return Refusal{fill(where, {catalogue.problem()})};
  // The catalogue's CSV goes with it: the programs beside tarel read its
  // designations, places and orbits, which doubles.dat cannot hold.
  auto csv = read_input(data_directory / catalogue_csv_file_name, InputSource::found, csv_limit);
  if (!csv) return Refusal{fill(where, {csv.problem()})};
  auto defaults = read_input(data_directory / settings_file_name, InputSource::found, settings_limit);
  if (!defaults) return Refusal{fill(where, {defaults.problem()})};
  if (defaults->size() < settings_record_size)
    return Refusal{fill(tr("{} ma {} bajtów, a nie rekord ustawień o długości {}"),
                        {(data_directory / settings_file_name).string(), std::to_string(defaults->size()),
                         std::to_string(settings_record_size)})};

  SettingsBytes record;
  std::copy_n(defaults->begin(), settings_record_size, record.begin());
  auto settings = change_settings(decode_settings(record), request.latitude, request.longitude, request.aperture);
  if (!settings) return Refusal{nothing_written(settings.problem())};
  record = encode_settings(*settings);
  // The rest of the installed file, if any, goes along: the program uses
  // only the first record.
  std::string settings_bytes(record.begin(), record.end());
  settings_bytes += defaults->substr(settings_record_size);

  const fs::path& directory = request.directory;
  struct Copy {
    fs::path path;
    const std::string& bytes;
  };
  const Copy copies[] = {{directory / catalogue_file_name, *catalogue},
                         {directory / catalogue_csv_file_name, *csv},
                         {directory / settings_file_name, settings_bytes}};
  std::vector<std::string> existing, written;
  for (const Copy& c : copies) {
    (taken(c.path) ? existing : written).push_back(c.path.string());
  }
  if (!existing.empty())
    return Refusal{nothing_written(
        fill(existing.size() == 1 ? tr("{} już istnieje") : tr("{} już istnieją"), {listed(existing)}))};

  std::error_code ec;
  const std::vector<fs::path> made = missing_directories(directory);
  if (!made.empty()) {
    fs::create_directories(directory, ec);
    if (ec)
      return Refusal{fill(tr("nie można utworzyć katalogu {}: {}"), {directory.string(), system_reason(ec.value())})};
  }
  auto undo = [&](const fs::path& path, const FileProblem& problem) {
    for (const fs::path& d : made) fs::remove(d, ec);  // only while empty
    return Refusal{nothing_written(output_fault(path, problem))};
  };
  std::vector<OutputFile> files;
  for (const Copy& c : copies) {
    auto file = OutputFile::create(c.path, NameRule::new_name);
    if (!file) return undo(c.path, file.problem());
    if (auto done = file->write(c.bytes); !done) return undo(c.path, done.problem());
    files.push_back(std::move(*file));
  }
  {
    // The files take their names as one: a signal waits until all have them
    // or none has.
    HeldSignals held;
    for (std::size_t k = 0; k < files.size(); ++k)
      if (auto committed = files[k].commit(); !committed) {
        for (std::size_t j = 0; j < k; ++j) fs::remove(copies[j].path, ec);
        return undo(copies[k].path, committed.problem());
      }
  }
  std::string done = fill(tr("Zapisano {} ({}, {} mm)."),
                          {listed(written), site_text(*settings), std::to_string(settings->aperture_mm)});
  done += '\n';
  done +=
      directory == "." ? tr("Uruchom tarel w tym katalogu.") : fill(tr("Uruchom tarel w {}."), {directory.string()});
  done += '\n';
  return done;
}

}  // namespace tarel::tool
