#include "tools/catalogue/catalogue_tool.h"

#include <cerrno>
#include <initializer_list>
#include <optional>

#include "base/written_out.h"
#include "catalogue/catalogue_csv.h"
#include "catalogue/catalogue_image.h"
#include "catalogue/full_catalogue.h"
#include "messages/system_reason.h"
#include "messages/translation.h"
#include "options/option_reader.h"
#include "tools/catalogue/settings_arguments.h"
#include "tools/catalogue/tool_files.h"

namespace tarel::tool {

namespace {

// The usage, a piece for each command and the notes that go with them, each
// in the user's language when it is asked for.
const char* init_usage() {
  return tr(R"(  tarel-catalogue init [KATALOG] [--latitude SZEROKOŚĆ] [--longitude DŁUGOŚĆ]
                       [--aperture APERTURA]
      Przygotowuje KATALOG (domyślnie bieżący; tworzy go, jeśli go nie ma)
      dla programu tarel: kopiuje do niego zainstalowany katalog gwiazd
      doubles.dat i domyślny settings.cfg, z podanym miejscem i aperturą.
      Odmawia i niczego nie zapisuje, jeśli któryś z tych plików już tam jest.
)");
}
const char* build_usage() {
  return tr(R"(  tarel-catalogue build PLIK.csv WYNIK.dat
      Buduje katalog gwiazd dla programu tarel (doubles.dat) z pliku CSV.
)");
}
const char* dump_usage() {
  return tr(R"(  tarel-catalogue dump PLIK.dat
      Wypisuje katalog gwiazd z powrotem jako CSV na standardowe wyjście.
)");
}
const char* settings_usage() {
  return tr(R"(  tarel-catalogue settings WYNIK.cfg SZEROKOŚĆ DŁUGOŚĆ APERTURA
      Zapisuje plik ustawień obserwatora (settings.cfg).
)");
}
const char* help_usage() {
  return tr(R"(  tarel-catalogue --help, tarel-catalogue POLECENIE --help
      Pokazuje ten opis albo jego część o jednym poleceniu.
  tarel-catalogue -V, tarel-catalogue --version
      Pokazuje wersję.
)");
}

const char* csv_notes() {
  return tr(R"(Plik CSV ma wiersz nagłówka, a po nim po jednej gwieździe w wierszu, w tych
kolumnach:
  constellation,name,hd_number,ra_hours,ra_minutes,dec_degrees,dec_minutes,
  mag1,mag2,separation,position_angle,colourful,multiple,test_pair,
  min_aperture_mm,epoch,wds,discoverer,components,ra_j2000,dec_j2000,
  period_years,periastron_year,eccentricity,semi_major_axis_arcsec,
  inclination_deg,node_deg,periastron_argument_deg,orbit_grade,orbit_reference
  constellation  najwyżej 3 znaki (AND)        name  najwyżej 4 znaki
  hd_number      od -2147483648 do 2147483647
  ra_hours, dec_degrees                        od -128 do 127 (znak deklinacji
                                               stoi przy stopniach)
  ra_minutes, dec_minutes, colourful, multiple, test_pair    od 0 do 255
  position_angle, min_aperture_mm              od 0 do 65535
  mag1, mag2, separation                       liczby dziesiętne, np. 5.3
Kolumny po min_aperture_mm mogą być puste, a plik CSV może się kończyć na
min_aperture_mm albo na dowolnej dalszej kolumnie. doubles.dat nie zawiera
żadnej z nich, a dump zostawia je puste:
  epoch          rok pomiaru (2020, 2027.0)
  wds            oznaczenie układu w katalogu WDS (19307+2758)
  discoverer     kod odkrywcy pary i numer (STF 1110)
  components     składniki pary (AB, AB-C)
  ra_j2000, dec_j2000   położenie J2000 pierwszej gwiazdy z dokładnością do
                 sekundy (19:30:43, +27:57:35)
  period_years ... periastron_argument_deg   elementy orbity pary: okres
                 (lata), chwila periastronu (rok), mimośród, wielka półoś ("),
                 nachylenie, węzeł i argument periastronu (stopnie); wszystkie
                 siedem albo żaden
  orbit_grade, orbit_reference   ocena orbity (1 do 9) i jej publikacja
Teksty są w UTF-8 i muszą być znakami strony kodowej 852, zestawu znaków
programu, innymi niż obrazki jej kodów sterujących od 1 do 31 (takie jak
☺ czy ◙). tarel pokazuje atrybut, gdy colourful wynosi 1, multiple 2,
a test_pair 3. Odrzucony plik CSV jest zgłaszany z numerem wiersza i nazwą
pola, a plik wynikowy nie jest zapisywany.
)");
}

const char* site_notes() {
  return tr(R"(SZEROKOŚĆ i DŁUGOŚĆ to stopnie:minuty:sekundy z kierunkiem, N albo S oraz
E albo W, jak w 52:13:30N i 21:01:02E, albo stopnie dziesiętne, ujemne na
południe i na zachód, jak w 52.2333 i -70.73 (tak jak przyjmuje je
tarel-plan). Minuty i sekundy można pominąć (52N) i są mniejsze od 60;
szerokość wynosi najwyżej 90 stopni, długość 180, a plik zapisuje je
z dokładnością do sekundy. APERTURA to apertura teleskopu w całych
milimetrach, od 0 do 65535. Na przykład środek Warszawy i teleskop 100 mm:
  tarel-catalogue settings settings.cfg 52:14N 21:01E 100
)");
}

const char* closing_notes() {
  return tr(R"(tarel czyta doubles.dat i settings.cfg z katalogu, w którym zostaje
uruchomiony, i zapisuje settings.cfg od nowa, gdy opuszcza się jego ekran
ustawień. Na początek: tarel-catalogue init ~/tarel, potem cd ~/tarel && tarel.
Zobacz też tarel-catalogue(1) i tarel(1).
)");
}

// Every usage ends so: how to read the texts in English.
const char* language_note() { return tr("Po angielsku: LANGUAGE=en tarel-catalogue --help\n"); }

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string usage_text() {
  return joined({tr("Użycie:\n"), init_usage(), build_usage(), dump_usage(), settings_usage(), help_usage(), "\n",
                 csv_notes(), "\n", site_notes(), "\n", closing_notes(), "\n", language_note()});
}

// The usage of one command, with the notes that it needs.
std::string command_usage(std::string_view command) {
  const char* usage = tr("Użycie:\n");
  if (command == "init")
    return joined({usage, init_usage(), "\n", site_notes(), "\n", closing_notes(), "\n", language_note()});
  if (command == "build") return joined({usage, build_usage(), "\n", csv_notes(), "\n", language_note()});
  if (command == "dump") return joined({usage, dump_usage(), "\n", csv_notes(), "\n", language_note()});
  return joined({usage, settings_usage(), "\n", site_notes(), "\n", closing_notes(), "\n", language_note()});
}

constexpr int version_option = 'V';  // -V as well as --version

constexpr int status_refused = 1;
constexpr int status_usage = 2;

// A message names what the user gave as it is, on one line (written_out).
int usage_error(std::ostream& err, const std::string& problem) {
  err << "tarel-catalogue: " << written_out(problem) << "\n" << tr("Więcej: 'tarel-catalogue --help'.") << "\n";
  return status_usage;
}

int refused(std::ostream& err, const std::string& problem) {
  err << "tarel-catalogue: " << written_out(problem) << "\n";
  return status_refused;
}

// The files named on the command line may be pipes (build <(command) out.dat).
int build(const std::string& in, const std::string& out_path, std::ostream& err) {
  auto text = read_input(in, InputSource::named, csv_limit);
  if (!text) return refused(err, text.problem());
  CsvCatalogue csv = read_catalogue_csv(*text);
  if (csv.error) return refused(err, fill(tr("{}, {}; nie zapisano {}"), {in, csv.error->text(), out_path}));
  auto bytes = encode_catalogue(csv.stars);
  if (!bytes) return refused(err, fill(tr("{}; nie zapisano {}"), {catalogue_fault(in, bytes.problem()), out_path}));
  if (auto written = write_output(out_path, *bytes, NameRule::replace); !written)
    return refused(err, written.problem());
  return 0;
}

// A doubles.dat that is not there is most often a working directory not set
// up yet, as a newcomer meets it: the refusal says how to set one up.
bool missing_catalogue(const std::filesystem::path& path) {
  std::error_code ec;
  return path.filename() == catalogue_file_name && !std::filesystem::exists(path, ec) && !ec;
}

int dump(const std::string& in, std::ostream& out, std::ostream& err) {
  auto stars = read_catalogue(in, InputSource::named);
  if (!stars) {
    const int status = refused(err, stars.problem());
    if (missing_catalogue(in))
      err << tr("Katalog roboczy z tym plikiem przygotuje polecenie: tarel-catalogue init") << "\n";
    return status;
  }
  out << write_catalogue_csv(*stars);
  return 0;
}

int settings(const std::vector<std::string>& operands, std::ostream& err) {
  const std::string& out_path = operands[0];
  auto parsed = parse_settings_arguments(operands[1], operands[2], operands[3]);
  if (!parsed) return refused(err, fill(tr("{}; nie zapisano {}"), {parsed.problem(), out_path}));
  SettingsBytes bytes = encode_settings(*parsed);
  if (auto written = write_output(out_path, std::string(bytes.begin(), bytes.end()), NameRule::replace); !written)
    return refused(err, written.problem());
  return 0;
}

int init(const std::vector<std::string>& args, const std::filesystem::path& data_directory, std::ostream& out,
         std::ostream& err) {
  auto request = parse_init_arguments(args);
  if (!request) return usage_error(err, request.problem());
  if (request->help) {
    out << command_usage("init");
    return 0;
  }
  auto done = set_up_working_directory(*request, data_directory);
  if (!done) return refused(err, done.problem());
  out << *done;
  return 0;
}

// The operands of build, dump or settings, which take no option but --help;
// nothing, with the status set, when the command line is answered or wrong.
std::optional<std::vector<std::string>> command_operands(const std::string& command,
                                                         const std::vector<std::string>& args, std::size_t count,
                                                         const char* form, std::ostream& out, std::ostream& err,
                                                         int& status) {
  static constexpr option long_options[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
  std::vector<std::string> operands;
  OptionReader reader(args);
  while (auto read = reader.next("h", long_options)) {
    if (read->code == 'h') {
      out << command_usage(command);
      status = 0;
      return std::nullopt;
    }
    if (read->code == OptionReader::problem) {
      status = usage_error(err, option_problem(*read, command));
      return std::nullopt;
    }
    operands.push_back(read->value);
  }
  if (operands.size() != count) {
    status = usage_error(err, fill(tr("użycie: tarel-catalogue {}"), {form}));
    return std::nullopt;
  }
  return operands;
}

int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::filesystem::path& data_directory) {
  // The program's own options come before the command word; what follows it
  // is the command's.
  static constexpr option long_options[] = {
      {"help", no_argument, nullptr, 'h'}, {"version", no_argument, nullptr, version_option}, {nullptr, 0, nullptr, 0}};
  std::optional<std::string> command;
  std::vector<std::string> command_args;
  OptionReader reader(args, true);
  while (auto read = reader.next("hV", long_options)) {
    if (read->code == 'h') {
      out << usage_text();
      return 0;
    }
    if (read->code == version_option) {
      out << "tarel-catalogue " TAREL_VERSION "\n";
      return 0;
    }
    if (read->code == OptionReader::problem) return usage_error(err, option_problem(*read, ""));
    if (command)
      command_args.push_back(read->value);
    else
      command = read->value;
  }
  if (!command) return usage_error(err, tr("potrzebne polecenie: init, build, dump albo settings"));
  if (*command == "help") {
    out << usage_text();
    return 0;
  }
  if (*command == "init") return init(command_args, data_directory, out, err);
  int status = 0;
  if (*command == "build") {
    auto operands = command_operands(*command, command_args, 2, tr("build PLIK.csv WYNIK.dat"), out, err, status);
    return operands ? build((*operands)[0], (*operands)[1], err) : status;
  }
  if (*command == "dump") {
    auto operands = command_operands(*command, command_args, 1, tr("dump PLIK.dat"), out, err, status);
    return operands ? dump((*operands)[0], out, err) : status;
  }
  if (*command == "settings") {
    auto operands = command_operands(*command, command_args, 4, tr("settings WYNIK.cfg SZEROKOŚĆ DŁUGOŚĆ APERTURA"),
                                     out, err, status);
    return operands ? settings(*operands, err) : status;
  }
  return usage_error(err, fill(tr("nieznane polecenie '{}'"), {*command}));
}

}  // namespace

std::string catalogue_tool_usage() { return usage_text(); }

std::string option_problem(const ReadOption& read, const std::string& command) {
  const bool of_command = !command.empty();
  switch (read.problem) {
    case ReadOption::Problem::needs_value:
      return fill(tr("{} wymaga wartości"), {read.as_given});
    case ReadOption::Problem::takes_no_value:
      return fill(
          of_command ? tr("opcja '{}' polecenia {} nie przyjmuje wartości") : tr("opcja '{}' nie przyjmuje wartości"),
          {read.as_given, command});
    default:
      return fill(of_command ? tr("nieznana opcja '{}' polecenia {}") : tr("nieznana opcja '{}'"),
                  {read.as_given, command});
  }
}

int run_catalogue_tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& data_directory) {
  errno = 0;
  int status = run_command(args, out, err, data_directory);
  // Whatever the command wrote must have reached its place: a full disk is a
  // failure like any other. A reader that went away (dump | head) has taken
  // what it wanted, and the run ends quietly.
  out.flush();
  if (!out) {
    const int error = errno;
    if (error == EPIPE) return status;
    err << "tarel-catalogue: "
        << (error ? fill(tr("nie można zapisać na standardowe wyjście: {}"), {system_reason(error)})
                  : tr("nie można zapisać na standardowe wyjście"))
        << "\n";
    return status_refused;
  }
  return status;
}

}  // namespace tarel::tool
