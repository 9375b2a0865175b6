#include "tools/log/log_options.h"

#include <cctype>
#include <string_view>

#include "base/written_out.h"
#include "messages/translation.h"
#include "options/number_argument.h"
#include "options/option_reader.h"
#include "options/option_table.h"

namespace tarel::log_tool {

namespace {

using observing::Split;
using observing::StarColour;

// The commands an option belongs to.
enum : unsigned { of_add = 1, of_list = 2, of_import = 4, of_all = 7 };

// What an option does with its value: nothing where it takes it, else the
// reason it is refused ("1 to 5").
using Take = std::optional<std::string> (*)(LogOptions&, const std::string&);

struct OptionRow {
  const char* name;   // the long name, "split"
  char letter;        // the short one, or 0
  const char* value;  // the value's name in the usage ("MM"), or nullptr for a switch
  unsigned commands;
  const char* usage;  // its line of the usage, after the name
  Take take;
};

std::optional<std::string> refused(const char* why) { return std::string(why); }
constexpr std::optional<std::string> taken() { return std::nullopt; }

std::string lower_ascii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::optional<Split> split_named(std::string_view text) {
  const std::string word = lower_ascii(text);
  if (word == "yes" || word == "tak") return Split::yes;
  if (word == "no" || word == "nie") return Split::no;
  if (word == "partly" || word == "częściowo" || word == "czesciowo") return Split::partly;
  return std::nullopt;
}

// OAL's English words for the colours, and the Polish ones.
std::optional<StarColour> colour_named(std::string_view text) {
  struct Word {
    std::string_view word;
    StarColour colour;
  };
  static constexpr Word words[] = {
      {"white", StarColour::white},   {"biała", StarColour::white},         {"biały", StarColour::white},
      {"red", StarColour::red},       {"czerwona", StarColour::red},        {"czerwony", StarColour::red},
      {"orange", StarColour::orange}, {"pomarańczowa", StarColour::orange}, {"pomarańczowy", StarColour::orange},
      {"yellow", StarColour::yellow}, {"żółta", StarColour::yellow},        {"żółty", StarColour::yellow},
      {"green", StarColour::green},   {"zielona", StarColour::green},       {"zielony", StarColour::green},
      {"blue", StarColour::blue},     {"niebieska", StarColour::blue},      {"niebieski", StarColour::blue},
  };
  const std::string word = lower_ascii(text);
  for (const Word& w : words)
    if (w.word == word) return w.colour;
  return std::nullopt;
}

std::optional<std::string> take_colours(LogOptions& o, const std::string& value) {
  const std::size_t comma = value.find(',');
  const std::string_view main = std::string_view(value).substr(0, comma);
  const std::string_view companion = comma == std::string::npos ? "" : std::string_view(value).substr(comma + 1);
  if (main.empty() && companion.empty()) return refused(tr("barwy GŁÓWNEJ,TOWARZYSZA, np. yellow,blue"));
  if (!main.empty() && !(o.main_colour = colour_named(main)))
    return fill(tr("nieznana barwa '{}' (white, red, orange, yellow, green, blue)"), {main});
  if (!companion.empty() && !(o.companion_colour = colour_named(companion)))
    return fill(tr("nieznana barwa '{}' (white, red, orange, yellow, green, blue)"), {companion});
  return taken();
}

constexpr OptionRow option_rows[] = {
    {"dir", 'd', translatable("KATALOG"), of_all, translatable("katalog doubles.dat, settings.cfg i dziennika"),
     [](LogOptions& o, const std::string& v) {
       o.directory = v;
       return taken();
     }},
    {"file", 0, translatable("PLIK"), of_all, translatable("dziennik w innym pliku niż obserwacje.xml"),
     [](LogOptions& o, const std::string& v) {
       o.file = v;
       return taken();
     }},
    {"split", 0, translatable("WYNIK"), of_add, translatable("yes, no, partly: czy para się rozdzieliła"),
     [](LogOptions& o, const std::string& v) {
       o.split = split_named(v);
       return o.split ? taken() : refused(tr("yes, no albo partly"));
     }},
    {"seeing", 0, "1..5", of_add, translatable("seeing Antoniadiego: 1 doskonały .. 5 bardzo zły"),
     [](LogOptions& o, const std::string& v) {
       o.seeing = parse_whole(v, 1, 5);
       return o.seeing ? taken() : refused(tr("od 1 do 5 (skala Antoniadiego)"));
     }},
    {"pa", 0, translatable("STOPNIE"), of_add, translatable("oceniony kąt pozycyjny towarzysza, 0 do 360"),
     [](LogOptions& o, const std::string& v) {
       o.pa_estimate_deg = parse_decimal(v);
       if (o.pa_estimate_deg && *o.pa_estimate_deg <= 360) return taken();
       return refused(tr("stopnie od 0 do 360"));
     }},
    {"magnification", 'm', "N", of_add, translatable("powiększenie"),
     [](LogOptions& o, const std::string& v) {
       o.magnification = parse_decimal(v);
       if (o.magnification && *o.magnification >= 1 && *o.magnification <= 10000) return taken();
       return refused(tr("od 1 do 10000"));
     }},
    {"colours", 0, translatable("GŁÓWNA,TOWARZYSZ"), of_add, translatable("white, red, orange, yellow, green, blue"),
     take_colours},
    {"note", 0, translatable("TEKST"), of_add, translatable("uwagi"),
     [](LogOptions& o, const std::string& v) {
       o.note = v;
       return taken();
     }},
    {"date", 0, translatable("RRRR-MM-DD"), of_add, translatable("data (z --time; domyślnie teraz)"),
     [](LogOptions& o, const std::string& v) {
       o.date = parse_date_argument(v);
       return o.date ? taken() : refused(tr("RRRR-MM-DD, lata 1900-2100"));
     }},
    {"time", 0, translatable("GG:MM"), of_add, translatable("godzina (domyślnie teraz)"),
     [](LogOptions& o, const std::string& v) {
       o.time = parse_clock_time(v);
       return o.time ? taken() : refused(tr("GG:MM, od 00:00 do 23:59"));
     }},
    {"utc", 'u', nullptr, of_add | of_list, translatable("czasy w UTC zamiast czasu polskiego"),
     switched_on<&LogOptions::utc>},
    {"tz", 0, translatable("STREFA"), of_add | of_list, translatable("czasy w strefie IANA albo komputera (local)"),
     [](LogOptions& o, const std::string& v) {
       o.time_zone = v;
       return taken();
     }},
    {"components", 0, translatable("SKŁADNIKI"), of_add, translatable("która z par tej nazwy: składniki (AB, AC)"),
     [](LogOptions& o, const std::string& v) {
       o.components = v;
       return v.empty() ? refused(tr("np. AB albo AC")) : taken();
     }},
    {"separation", 0, translatable("SEKUNDY"), of_add, translatable("która z par tej nazwy: separacja z katalogu"),
     [](LogOptions& o, const std::string& v) {
       o.separation_arcsec = parse_decimal(v);
       return o.separation_arcsec ? taken() : refused(tr("sekundy łuku, np. 42.2"));
     }},
    {"focal-length", 0, "MM", of_add, translatable("ogniskowa teleskopu (raz: dziennik ją zapamiętuje)"),
     [](LogOptions& o, const std::string& v) {
       o.focal_length_mm = parse_decimal(v);
       if (o.focal_length_mm && *o.focal_length_mm >= 1 && *o.focal_length_mm <= 100000) return taken();
       return refused(tr("milimetry od 1 do 100000"));
     }},
    {"aperture", 0, "MM", of_add, translatable("apertura teleskopu (domyślnie z settings.cfg)"),
     [](LogOptions& o, const std::string& v) {
       o.aperture_mm = parse_whole(v, 1, 65535);
       return o.aperture_mm ? taken() : refused(tr("milimetry od 1 do 65535"));
     }},
    {"observer", 0, translatable("\"IMIĘ NAZWISKO\""), of_add,
     translatable("obserwator (domyślnie pierwszy z dziennika)"),
     [](LogOptions& o, const std::string& v) {
       o.observer = v;
       return v.find_first_not_of(' ') == std::string::npos ? refused(tr("imię i nazwisko")) : taken();
     }},
    {"format", 'f', "FORMAT", of_list, translatable("table (domyślnie), csv, json"),
     [](LogOptions& o, const std::string& v) {
       if (v == "table")
         o.format = OutputFormat::table;
       else if (v == "csv")
         o.format = OutputFormat::csv;
       else if (v == "json")
         o.format = OutputFormat::json;
       else
         return refused(tr("table, csv albo json"));
       return taken();
     }},
    {"pair", 0, translatable("PARA"), of_list, translatable("tylko obserwacje jednej pary"),
     [](LogOptions& o, const std::string& v) {
       o.pair = v;
       return taken();
     }},
    {"help", 'h', nullptr, of_all, translatable("ten opis"), switched_on<&LogOptions::help>},
    {"version", 'V', nullptr, of_all, translatable("wersja programu"), switched_on<&LogOptions::version>},
};

struct CommandName {
  const char* word;
  Command command;
  unsigned mask;
};
constexpr CommandName command_names[] = {
    {"add", Command::add, of_add}, {"list", Command::list, of_list}, {"import", Command::import, of_import}};

const CommandName* command_named(const std::string& word) {
  for (const CommandName& c : command_names)
    if (word == c.word) return &c;
  return nullptr;
}

const char* word_of(Command command) {
  for (const CommandName& c : command_names)
    if (c.command == command) return c.word;
  return "";
}

// The operands a command takes, after its word.
std::optional<std::string> operands_problem(const LogOptions& o) {
  const std::size_t count = o.operands.size();
  switch (o.command) {
    case Command::add:
      if (count == 0) return tr("podaj parę: tarel-log add PARA");
      if (count > 1)
        return fill(tr("nieoczekiwany argument '{}' (parę z odstępem podaj w cudzysłowie)"), {o.operands[1]});
      break;
    case Command::import:
      if (count == 0) return tr("podaj plik: tarel-log import PLIK.xml");
      if (count > 1) return fill(tr("nieoczekiwany argument '{}'"), {o.operands[1]});
      break;
    case Command::list:
      if (count > 0) return fill(tr("nieoczekiwany argument '{}'"), {o.operands[0]});
      break;
    case Command::none:
      break;
  }
  return std::nullopt;
}

struct GivenOption {
  const OptionRow* row;
  std::string value;
};

}  // namespace

Result<LogOptions> parse_options(const std::vector<std::string>& args) {
  LogOptions o;
  // On one line, whatever the arguments hold (a newline, an escape).
  auto fail = [](const std::string& problem) { return Refusal{written_out(problem)}; };
  const OptionTable table(option_rows);
  OptionReader reader(args);
  std::vector<GivenOption> given;
  std::optional<std::string> unknown_command;
  // The options are taken once the command is known, which may come after
  // them; a wrong option is named first wherever it stands.
  while (auto read = reader.next(table.short_options(), table.long_options())) {
    if (read->code == OptionReader::problem) return fail(option_refusal(*read));
    if (const std::optional<std::size_t> row = table.row_of(read->code)) {
      given.push_back({&option_rows[*row], read->value});
    } else if (o.command == Command::none && !unknown_command) {
      if (const CommandName* c = command_named(read->value))
        o.command = c->command;
      else
        unknown_command = read->value;
    } else {
      o.operands.push_back(read->value);
    }
  }
  unsigned mask = of_all;
  for (const CommandName& c : command_names)
    if (c.command == o.command) mask = c.mask;
  for (const GivenOption& g : given) {
    if (!(g.row->commands & mask))
      return fail(fill(tr("opcja --{} nie należy do polecenia {}"), {g.row->name, word_of(o.command)}));
    if (auto problem = g.row->take(o, g.value))
      return fail(fill(tr("nieprawidłowa wartość opcji --{}: '{}' ({})"), {g.row->name, g.value, *problem}));
  }
  if (o.help || o.version) return o;
  if (unknown_command) return fail(fill(tr("nieznane polecenie '{}' (add, list, import)"), {*unknown_command}));
  if (o.command == Command::none) return fail(tr("podaj polecenie: add, list albo import"));
  if (auto problem = operands_problem(o)) return fail(*problem);
  if (o.utc && o.time_zone) return fail(tr("opcje --utc i --tz wykluczają się"));
  if (o.date && !o.time) return fail(tr("opcja --date wymaga --time"));
  if (o.components && o.separation_arcsec) return fail(tr("opcje --components i --separation wykluczają się"));
  return o;
}

namespace {

// One option's line of the usage: "  -m, --magnification N  powiększenie".
std::string usage_line(const OptionRow& row) {
  std::string left = usage_names(row.name, row.letter, row.value);
  constexpr std::size_t column = 28;
  left +=
      left.size() + 1 < column ? std::string(column - left.size(), ' ') : std::string("\n") + std::string(column, ' ');
  return left + tr(row.usage) + "\n";
}

std::string section(const std::string& heading, unsigned mask, bool shared) {
  std::string text = "\n" + heading + "\n";
  for (const OptionRow& row : option_rows)
    if ((row.commands == of_all) == shared && (row.commands & mask)) text += usage_line(row);
  return text;
}

}  // namespace

std::string usage_text(Command command) {
  std::string text = tr(R"(Użycie: tarel-log [OPCJE] POLECENIE [OPCJE]
Dziennik obserwacji gwiazd podwójnych: co było widać w okularze, zapisane
w obserwacje.xml (OpenAstronomyLog 2.1, który czytają inne programy), z oceną
kąta pozycyjnego względem katalogu. Czyta doubles.dat i settings.cfg
z bieżącego katalogu, jak tarel i tarel-plan.

Polecenia:
  add PARA          dopisuje obserwację pary ("CYG Bet", "HD 183912")
  list              obserwacje, błędy ocen kąta i podsumowanie
  import PLIK.xml   obserwacje gwiazd podwójnych z pliku OAL innego programu
)");
  if (command == Command::none || command == Command::add) text += section(tr("Opcje polecenia add:"), of_add, false);
  if (command == Command::none || command == Command::list)
    text += section(tr("Opcje polecenia list:"), of_list, false);
  text += section(tr("Opcje wszystkich poleceń:"), of_all, true);
  text += tr(R"(
Status wyjścia: 0 gotowe, 1 błąd pliku lub zapisu, 2 zły wiersz poleceń.
Po angielsku: LANGUAGE=en tarel-log --help. Więcej: tarel-log(1).
)");
  return text;
}

}  // namespace tarel::log_tool
