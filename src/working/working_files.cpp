#include "working/working_files.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <variant>

#include "base/written_out.h"
#include "catalogue/catalogue_image.h"
#include "catalogue/full_catalogue.h"
#include "files/input_file.h"
#include "messages/system_reason.h"
#include "messages/translation.h"
#include "settings/settings_file.h"

namespace tarel {

namespace {

// A file as the messages name it: by the directory given, else by its name.
std::string shown(const std::optional<std::string>& directory, const std::string& name) {
  if (!directory) return name;
  return written_out((std::filesystem::path(*directory) / name).string());
}

// A directory as a shell takes it in a command to copy.
std::string shell_word(const std::string& text) {
  if (!text.empty() &&
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./-+:@%,") ==
          std::string::npos)
    return text;
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool nothing_at(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

std::filesystem::path path_of(const std::optional<std::string>& directory, const std::string& name) {
  return directory ? std::filesystem::path(*directory) / name : std::filesystem::path(name);
}

// After a missing file, the command that makes it, as tarel says after its
// runtime error 002: `tarel-catalogue init` for a directory that has none
// of the files it makes (doubles.dat, doubles.csv and settings.cfg; it
// refuses where any is there), and `tarel-catalogue settings` for the
// settings alone.
std::string missing_file_hint(const std::optional<std::string>& directory, const std::string& name) {
  if (name == settings_file_name)
    return fill(tr("Utworzy go: tarel-catalogue settings {} SZEROKOŚĆ DŁUGOŚĆ APERTURA"),
                {shell_word(shown(directory, settings_file_name))});
  if (!nothing_at(path_of(directory, settings_file_name)) || !nothing_at(path_of(directory, catalogue_csv_file_name)))
    return "";
  std::string hint = tr("Katalog roboczy przygotuje polecenie: tarel-catalogue init");
  if (directory) hint.append(" ").append(shell_word(written_out(*directory)));
  return hint;
}

WorkingFilesProblem problem_of(const std::optional<std::string>& directory, const std::string& name,
                               const FileProblem& problem) {
  WorkingFilesProblem p{file_fault(shown(directory, name), problem), ""};
  if (problem.kind == FileProblem::Kind::system && problem.error == ENOENT) p.hint = missing_file_hint(directory, name);
  return p;
}

double settings_angle(std::uint16_t deg, std::uint16_t min, std::uint16_t sec, bool positive) {
  const double v = deg + min / 60.0 + sec / 3600.0;
  return positive ? v : -v;
}

}  // namespace

std::string file_fault(const std::string& file, const FileProblem& problem) {
  switch (problem.kind) {
    case FileProblem::Kind::system:
      return file + ": " + system_reason(problem.error);
    case FileProblem::Kind::out_of_memory:
      return file + ": " + tr("brak pamięci");
    case FileProblem::Kind::too_large:
      return file + ": " +
             fill(tr("większy niż {} MiB, więcej niż mieści taki plik"), {std::to_string(problem.limit >> 20)});
    case FileProblem::Kind::no_writer:
      return file + ": " + tr("nikt do niego nie pisze");
    case FileProblem::Kind::not_a_file:
      break;
  }
  // A FIFO, which the program never waits on, is refused like a device.
  return file + ": " + tr("to nie jest zwykły plik");
}

double settings_latitude_deg(const ObserverSettings& s) {
  return settings_angle(s.lat_deg, s.lat_min, s.lat_sec, s.lat_north != 0);
}

double settings_longitude_deg(const ObserverSettings& s) {
  return settings_angle(s.lon_deg, s.lon_min, s.lon_sec, s.lon_east != 0);
}

Result<WorkingFiles, WorkingFilesProblem> read_working_files(const std::optional<std::string>& directory) {
  auto catalogue = load_full_catalogue(path_of(directory, catalogue_file_name));
  if (!catalogue) {
    if (const auto* file = std::get_if<FileProblem>(&catalogue.problem()))
      return Refusal{problem_of(directory, catalogue_file_name, *file)};
    return Refusal{WorkingFilesProblem{
        catalogue_fault(shown(directory, catalogue_file_name), std::get<CatalogueProblem>(catalogue.problem())), ""}};
  }
  auto file = InputFile::open(path_of(directory, settings_file_name), InputSource::found);
  if (!file) return Refusal{problem_of(directory, settings_file_name, file.problem())};
  auto record = file->read(settings_record_size);
  if (!record) return Refusal{problem_of(directory, settings_file_name, record.problem())};
  if (record->size() < settings_record_size)
    return Refusal{WorkingFilesProblem{fill(tr("{}: za krótki ({} bajtów, potrzeba {})"),
                                            {shown(directory, settings_file_name), std::to_string(record->size()),
                                             std::to_string(settings_record_size)}),
                                       ""}};
  SettingsBytes raw;
  std::memcpy(raw.data(), record->data(), settings_record_size);
  WorkingFiles inputs;
  inputs.stars = std::move(catalogue->stars);
  inputs.details = std::move(catalogue->details);
  if (catalogue->details_problem) inputs.details_warning = written_out(catalogue->details_problem->text());
  inputs.settings = decode_settings(raw);
  return inputs;
}

}  // namespace tarel
