#include "tools/plan/plan_options.h"

#include <array>
#include <cctype>
#include <string_view>

#include "base/written_out.h"
#include "messages/translation.h"
#include "options/angle_argument.h"
#include "options/date_argument.h"
#include "options/number_argument.h"
#include "options/option_reader.h"
#include "options/option_table.h"
#include "search/search_criteria.h"
#include "text_output/text_columns.h"
#include "tools/plan/number_texts.h"

namespace tarel::plan_tool {

using text_output::columns_of;

namespace {

using Problem = std::optional<std::string>;
constexpr Problem taken = std::nullopt;

// "nieprawidłowa wartość opcji --seeing: '0' (od 0 do 60, więcej niż 0)".
std::string out_of_range(const std::string& name, const std::string& value, const std::string& range) {
  return fill(tr("nieprawidłowa wartość opcji {}: '{}' ({})"), {name, value, range});
}

Problem take_number(double& into, const std::string& name, const std::string& value, double low, double high,
                    bool low_taken, bool high_taken, const char* range) {
  auto v = parse_decimal(value, low < 0 ? MinusSign::allowed : MinusSign::refused);
  if (!v || (low_taken ? *v < low : *v <= low) || (high_taken ? *v > high : *v >= high))
    return out_of_range(name, value, tr(range));
  into = *v;
  return taken;
}

Problem take_magnitude(std::optional<double>& into, const std::string& name, const std::string& value) {
  double v = 0;
  if (Problem p = take_number(v, name, value, -30, 30, true, true, translatable("liczba od -30 do 30"))) return p;
  into = v;
  return taken;
}

Problem take_whole(std::optional<int>& into, const std::string& name, const std::string& value) {
  auto v = parse_whole(value, 1, 65535);
  if (!v) return out_of_range(name, value, tr("liczba całkowita od 1 do 65535"));
  into = *v;
  return taken;
}

Problem take_angle(std::optional<double>& into, const std::string& value, AngleAxis axis) {
  const bool latitude = axis == AngleAxis::latitude;
  auto angle = parse_angle(value, axis);
  if (angle) {
    into = *angle;
    return taken;
  }
  switch (angle.problem().kind) {
    case AngleProblem::Kind::beyond_limit:
      return fill(latitude ? tr("szerokość geograficzna '{}' poza zakresem: najwyżej 90° N lub S")
                           : tr("długość geograficzna '{}' poza zakresem: najwyżej 180° E lub W"),
                  {value});
    case AngleProblem::Kind::beyond_sixty:
      return fill(latitude ? tr("nieprawidłowa szerokość geograficzna '{}': minuty i sekundy poniżej 60")
                           : tr("nieprawidłowa długość geograficzna '{}': minuty i sekundy poniżej 60"),
                  {value});
    default:
      break;
  }
  return fill(latitude ? tr("nieprawidłowa szerokość geograficzna '{}' (np. 52.23, -33.9, 52:14:00N, 33:55S)")
                       : tr("nieprawidłowa długość geograficzna '{}' (np. 21.01, -70.7, 21:01E, 70:42W)"),
              {value});
}

template <class Value>
struct Named {
  const char* name;
  Value value;
};

constexpr std::array<Named<plan::Darkness>, 3> darkness_names = {{
    {"civil", plan::Darkness::civil},
    {"nautical", plan::Darkness::nautical},
    {"astronomical", plan::Darkness::astronomical},
}};

constexpr std::array<Named<SortKey>, 16> sort_names = {{
    {"best", SortKey::best},
    {"const", SortKey::constellation},
    {"name", SortKey::name},
    {"hd", SortKey::hd},
    {"mag1", SortKey::mag1},
    {"mag2", SortKey::mag2},
    {"dmag", SortKey::delta_mag},
    {"sep", SortKey::separation},
    {"pa", SortKey::position_angle},
    {"aperture", SortKey::aperture},
    {"start", SortKey::start},
    {"end", SortKey::end},
    {"length", SortKey::length},
    {"alt", SortKey::altitude},
    {"verdict", SortKey::verdict},
    {"moon", SortKey::moon},
}};

constexpr std::array<Named<OutputFormat>, 3> format_names = {{
    {"table", OutputFormat::table},
    {"csv", OutputFormat::csv},
    {"json", OutputFormat::json},
}};

template <class Value, std::size_t N>
std::optional<Value> named(const std::array<Named<Value>, N>& names, const std::string& value) {
  for (const Named<Value>& n : names)
    if (value == n.name) return n.value;
  return std::nullopt;
}

// One option: its long name, its letter (0 for none), its value's name in
// --help (none for a flag), the lines of --help that say what it does, and
// what it takes into the options: nothing, or why not.
struct OptionRow {
  const char* name;
  char letter;
  const char* value;
  const char* usage;
  Problem (*take)(PlanOptions& o, const std::string& value, const std::string& name);
};

const std::array<OptionRow, 25> option_rows = {{
    {"dir", 'd', translatable("KATALOG"), translatable("katalog z doubles.dat i settings.cfg"),
     [](PlanOptions& o, const std::string& v, const std::string&) -> Problem {
       o.directory = v;
       return taken;
     }},
    {"date", 0, translatable("RRRR-MM-DD"), translatable("data wieczoru (domyślnie ta noc)"),
     [](PlanOptions& o, const std::string& v, const std::string&) -> Problem {
       o.date = parse_date(v);
       if (!o.date) return fill(tr("nieprawidłowa data '{}' (RRRR-MM-DD, lata 1900-2100)"), {v});
       return taken;
     }},
    {"darkness", 0, translatable("RODZAJ"),
     translatable("civil, nautical (domyślnie), astronomical:\nSłońce 6°, 12°, 18° pod horyzontem"),
     [](PlanOptions& o, const std::string& v, const std::string&) -> Problem {
       auto d = named(darkness_names, v);
       if (!d) return fill(tr("nieznany rodzaj ciemności '{}' (civil, nautical, astronomical)"), {v});
       o.darkness = *d;
       return taken;
     }},
    {"lat", 0, translatable("KĄT"), translatable("szerokość: 52.23, -33.9, 52:14:00N, 33:55S"),
     [](PlanOptions& o, const std::string& v, const std::string&) {
       return take_angle(o.latitude_deg, v, AngleAxis::latitude);
     }},
    {"lon", 0, translatable("KĄT"), translatable("długość: 21.01, -70.7, 21:01E, 70:42W"),
     [](PlanOptions& o, const std::string& v, const std::string&) {
       return take_angle(o.longitude_deg, v, AngleAxis::longitude);
     }},
    {"min-altitude", 0, translatable("STOPNIE"), translatable("najmniejsza wysokość pary (domyślnie 18)"),
     [](PlanOptions& o, const std::string& v, const std::string& name) {
       return take_number(o.min_altitude_deg, name, v, 0, 90, true, false, translatable("liczba od 0 do poniżej 90"));
     }},
    {"mag1", 0, translatable("MAG"), translatable("granica jasności składnika A (domyślnie 6)"),
     [](PlanOptions& o, const std::string& v, const std::string& name) {
       return take_magnitude(o.mag1_limit, name, v);
     }},
    {"mag2", 0, translatable("MAG"), translatable("granica jasności składnika B (domyślnie 8)"),
     [](PlanOptions& o, const std::string& v, const std::string& name) {
       return take_magnitude(o.mag2_limit, name, v);
     }},
    {"max-separation", 0, translatable("S"), translatable("największa separacja w sekundach łuku (domyślnie 60)"),
     [](PlanOptions& o, const std::string& v, const std::string& name) {
       return take_whole(o.max_separation, name, v);
     }},
    {"aperture", 0, translatable("MM"), translatable("apertura teleskopu (domyślnie z settings.cfg)"),
     [](PlanOptions& o, const std::string& v, const std::string& name) { return take_whole(o.aperture_mm, name, v); }},
    {"colourful", 0, nullptr, translatable("tylko pary barwne"), switched_on<&PlanOptions::colourful>},
    {"multiple", 0, nullptr, translatable("tylko układy wielokrotne"), switched_on<&PlanOptions::multiple>},
    {"test-pairs", 0, nullptr, translatable("tylko pary testowe"), switched_on<&PlanOptions::test_pairs>},
    {"constellation", 'c', translatable("GWZ"), translatable("tylko jeden gwiazdozbiór (skrót, np. CYG)"),
     [](PlanOptions& o, const std::string& v, const std::string&) -> Problem {
       // The program's abbreviations, in capitals or not.
       std::string upper;
       for (char ch : v) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
       for (std::size_t k = 0; k < constellation_table.size(); ++k)
         if (constellation_table[k] == upper) {
           o.constellation_index = static_cast<int>(k + 1);
           return taken;
         }
       return fill(tr("nieznany gwiazdozbiór '{}'"), {v});
     }},
    {"all-pairs", 'a', nullptr, translatable("bez próby apertury: także pary za trudne"),
     switched_on<&PlanOptions::all_pairs>},
    {"seeing", 0, translatable("SEKUNDY"), translatable("seeing w sekundach łuku (domyślnie 2)"),
     [](PlanOptions& o, const std::string& v, const std::string& name) {
       return take_number(o.seeing_arcsec, name, v, 0, 60, false, true, translatable("liczba powyżej 0, najwyżej 60"));
     }},
    {"utc", 'u', nullptr, translatable("czasy w UTC zamiast czasu polskiego"), switched_on<&PlanOptions::utc>},
    {"tz", 0, translatable("STREFA"),
     translatable(
         "czasy w strefie IANA (Australia/Sydney, UTC) albo\nstrefie komputera (local) zamiast czasu polskiego"),
     [](PlanOptions& o, const std::string& v, const std::string&) -> Problem {
       // Looked up in the zone database once the command line is read.
       o.time_zone = v;
       return taken;
     }},
    {"sort", 's', translatable("KLUCZ"),
     translatable("best (domyślnie), const, name, hd, mag1, mag2, dmag,\nsep, pa, aperture, start, end, length, alt,\n"
                  "verdict, moon"),
     [](PlanOptions& o, const std::string& v, const std::string&) -> Problem {
       auto key = named(sort_names, v);
       if (!key) return fill(tr("nieznany klucz sortowania '{}'"), {v});
       o.sort = *key;
       return taken;
     }},
    {"format", 'f', translatable("FORMAT"), translatable("table (domyślnie), csv, json"),
     [](PlanOptions& o, const std::string& v, const std::string&) -> Problem {
       auto format = named(format_names, v);
       if (!format) return fill(tr("nieznany format '{}' (table, csv, json)"), {v});
       o.format = *format;
       return taken;
     }},
    {"not-split", 0, nullptr, translatable("bez par już rozdzielonych według obserwacje.xml"),
     switched_on<&PlanOptions::not_split>},
    {"hide-pa", 0, nullptr, translatable("bez kąta pozycyjnego w tabeli, CSV i JSON"),
     switched_on<&PlanOptions::hide_pa>},
    {"verbose", 'v', nullptr, translatable("także pary pominięte, z powodem"), switched_on<&PlanOptions::verbose>},
    {"help", 'h', nullptr, translatable("ten opis"), switched_on<&PlanOptions::help>},
    {"version", 'V', nullptr, translatable("wersja programu"), switched_on<&PlanOptions::version>},
}};

// "  -d, --dir KATALOG" and "      --date RRRR-MM-DD", then what the option
// does from the 28th column, its further lines under the first.
void append_usage_line(std::string& out, const OptionRow& row) {
  constexpr std::size_t description_column = 27;
  const std::string left = usage_names(row.name, row.letter, row.value);
  out += left;
  std::size_t used = columns_of(left);
  out.append(used + 2 <= description_column ? description_column - used : 2, ' ');
  std::string_view usage = tr(row.usage);
  for (std::size_t newline; (newline = usage.find('\n')) != std::string_view::npos;) {
    out += usage.substr(0, newline + 1);
    out.append(description_column, ' ');
    usage.remove_prefix(newline + 1);
  }
  out += usage;
  out += '\n';
}

}  // namespace

std::optional<plan::CivilDate> parse_date(const std::string& text) {
  const std::optional<CalendarDate> date = parse_date_argument(text);
  if (!date) return std::nullopt;
  return plan::CivilDate{date->year, date->month, date->day};
}

const char* darkness_token(plan::Darkness darkness) {
  for (const auto& n : darkness_names)
    if (n.value == darkness) return n.name;
  return "nautical";
}

Result<PlanOptions> parse_options(const std::vector<std::string>& args) {
  PlanOptions o;
  // On one line, whatever the arguments hold (a newline, an escape).
  auto fail = [](const std::string& problem) { return Refusal{written_out(problem)}; };
  // tarel-plan takes no operand; the first is refused once every option has
  // been read, so that a wrong option is named first wherever it stands.
  std::optional<std::string> operand;
  const OptionTable table(option_rows);
  OptionReader reader(args);
  while (auto read = reader.next(table.short_options(), table.long_options())) {
    if (read->code == OptionReader::operand) {
      if (!operand) operand = read->value;
      continue;
    }
    if (read->code == OptionReader::problem) return fail(option_refusal(*read));
    const std::optional<std::size_t> row = table.row_of(read->code);
    if (!row) continue;
    const OptionRow& taking = option_rows[*row];
    if (Problem problem = taking.take(o, read->value, std::string("--") + taking.name)) return fail(*problem);
  }
  if (operand) return fail(fill(tr("nieoczekiwany argument '{}'"), {*operand}));
  if (o.utc && o.time_zone) return fail(tr("opcje --utc i --tz wykluczają się"));
  // An order by the angle would tell it.
  if (o.hide_pa && o.sort == SortKey::position_angle) return fail(tr("opcje --hide-pa i --sort pa wykluczają się"));
  return o;
}

std::string usage_text() {
  std::string out = tr(R"(Użycie: tarel-plan [OPCJE]
Plan nocy: kiedy tej nocy każda para z katalogu jest najlepiej widoczna, jak
długo i jak trudno ją rozdzielić. Czyta doubles.dat i settings.cfg z bieżącego
katalogu, jak tarel; katalog z nimi przygotowuje 'tarel-catalogue init'.

)");
  for (const OptionRow& row : option_rows) append_usage_line(out, row);
  out += tr(R"(
Opcja podana dwa razy bierze ostatnią wartość.
Status wyjścia: 0 gotowe, 1 błąd pliku lub zapisu, 2 zły wiersz poleceń.
Po angielsku: LANGUAGE=en tarel-plan --help. Więcej: tarel-plan(1).
)");
  return out;
}

}  // namespace tarel::plan_tool
