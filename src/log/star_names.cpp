#include "log/star_names.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "log/oal_values.h"

namespace tarel::observing {
namespace {

struct Constellation {
  std::string_view abbreviation;
  std::string_view genitive;    // in names of stars: "Beta Cygni"
  std::string_view nominative;  // as some programs write the constellation of a target: "Cygnus"
};

// The IAU's 88 constellations.
constexpr std::array<Constellation, 88> constellations{{
    {"And", "Andromedae", "Andromeda"},
    {"Ant", "Antliae", "Antlia"},
    {"Aps", "Apodis", "Apus"},
    {"Aqr", "Aquarii", "Aquarius"},
    {"Aql", "Aquilae", "Aquila"},
    {"Ara", "Arae", "Ara"},
    {"Ari", "Arietis", "Aries"},
    {"Aur", "Aurigae", "Auriga"},
    {"Boo", "Bootis", "Bootes"},
    {"Cae", "Caeli", "Caelum"},
    {"Cam", "Camelopardalis", "Camelopardalis"},
    {"Cnc", "Cancri", "Cancer"},
    {"CVn", "Canum Venaticorum", "Canes Venatici"},
    {"CMa", "Canis Majoris", "Canis Major"},
    {"CMi", "Canis Minoris", "Canis Minor"},
    {"Cap", "Capricorni", "Capricornus"},
    {"Car", "Carinae", "Carina"},
    {"Cas", "Cassiopeiae", "Cassiopeia"},
    {"Cen", "Centauri", "Centaurus"},
    {"Cep", "Cephei", "Cepheus"},
    {"Cet", "Ceti", "Cetus"},
    {"Cha", "Chamaeleontis", "Chamaeleon"},
    {"Cir", "Circini", "Circinus"},
    {"Col", "Columbae", "Columba"},
    {"Com", "Comae Berenices", "Coma Berenices"},
    {"CrA", "Coronae Australis", "Corona Australis"},
    {"CrB", "Coronae Borealis", "Corona Borealis"},
    {"Crv", "Corvi", "Corvus"},
    {"Crt", "Crateris", "Crater"},
    {"Cru", "Crucis", "Crux"},
    {"Cyg", "Cygni", "Cygnus"},
    {"Del", "Delphini", "Delphinus"},
    {"Dor", "Doradus", "Dorado"},
    {"Dra", "Draconis", "Draco"},
    {"Equ", "Equulei", "Equuleus"},
    {"Eri", "Eridani", "Eridanus"},
    {"For", "Fornacis", "Fornax"},
    {"Gem", "Geminorum", "Gemini"},
    {"Gru", "Gruis", "Grus"},
    {"Her", "Herculis", "Hercules"},
    {"Hor", "Horologii", "Horologium"},
    {"Hya", "Hydrae", "Hydra"},
    {"Hyi", "Hydri", "Hydrus"},
    {"Ind", "Indi", "Indus"},
    {"Lac", "Lacertae", "Lacerta"},
    {"Leo", "Leonis", "Leo"},
    {"LMi", "Leonis Minoris", "Leo Minor"},
    {"Lep", "Leporis", "Lepus"},
    {"Lib", "Librae", "Libra"},
    {"Lup", "Lupi", "Lupus"},
    {"Lyn", "Lyncis", "Lynx"},
    {"Lyr", "Lyrae", "Lyra"},
    {"Men", "Mensae", "Mensa"},
    {"Mic", "Microscopii", "Microscopium"},
    {"Mon", "Monocerotis", "Monoceros"},
    {"Mus", "Muscae", "Musca"},
    {"Nor", "Normae", "Norma"},
    {"Oct", "Octantis", "Octans"},
    {"Oph", "Ophiuchi", "Ophiuchus"},
    {"Ori", "Orionis", "Orion"},
    {"Pav", "Pavonis", "Pavo"},
    {"Peg", "Pegasi", "Pegasus"},
    {"Per", "Persei", "Perseus"},
    {"Phe", "Phoenicis", "Phoenix"},
    {"Pic", "Pictoris", "Pictor"},
    {"Psc", "Piscium", "Pisces"},
    {"PsA", "Piscis Austrini", "Piscis Austrinus"},
    {"Pup", "Puppis", "Puppis"},
    {"Pyx", "Pyxidis", "Pyxis"},
    {"Ret", "Reticuli", "Reticulum"},
    {"Sge", "Sagittae", "Sagitta"},
    {"Sgr", "Sagittarii", "Sagittarius"},
    {"Sco", "Scorpii", "Scorpius"},
    {"Scl", "Sculptoris", "Sculptor"},
    {"Sct", "Scuti", "Scutum"},
    {"Ser", "Serpentis", "Serpens"},
    {"Sex", "Sextantis", "Sextans"},
    {"Tau", "Tauri", "Taurus"},
    {"Tel", "Telescopii", "Telescopium"},
    {"Tri", "Trianguli", "Triangulum"},
    {"TrA", "Trianguli Australis", "Triangulum Australe"},
    {"Tuc", "Tucanae", "Tucana"},
    {"UMa", "Ursae Majoris", "Ursa Major"},
    {"UMi", "Ursae Minoris", "Ursa Minor"},
    {"Vel", "Velorum", "Vela"},
    {"Vir", "Virginis", "Virgo"},
    {"Vol", "Volantis", "Volans"},
    {"Vul", "Vulpeculae", "Vulpecula"},
}};

struct GreekName {
  std::string_view text;  // lower case where it is Latin letters
  std::string_view letter;
};

// The Bayer letters' names and signs, and the catalogue's abbreviation of
// each: the whole name, the catalogue's three letters, SIMBAD's (alf, tet,
// ksi) and the Greek letter with its variant forms.
constexpr GreekName greek_names[] = {
    {"alpha", "Alp"},   {"alp", "Alp"},     {"alf", "Alp"},    {"\u03b1", "Alp"}, {"beta", "Bet"},    {"bet", "Bet"},
    {"\u03b2", "Bet"},  {"gamma", "Gam"},   {"gam", "Gam"},    {"\u03b3", "Gam"}, {"delta", "Del"},   {"del", "Del"},
    {"\u03b4", "Del"},  {"epsilon", "Eps"}, {"eps", "Eps"},    {"\u03b5", "Eps"}, {"\u03f5", "Eps"},  {"zeta", "Zet"},
    {"zet", "Zet"},     {"\u03b6", "Zet"},  {"eta", "Eta"},    {"\u03b7", "Eta"}, {"theta", "The"},   {"the", "The"},
    {"tet", "The"},     {"\u03b8", "The"},  {"\u03d1", "The"}, {"iota", "Iot"},   {"iot", "Iot"},     {"\u03b9", "Iot"},
    {"kappa", "Kap"},   {"kap", "Kap"},     {"\u03ba", "Kap"}, {"\u03f0", "Kap"}, {"lambda", "Lam"},  {"lamda", "Lam"},
    {"lam", "Lam"},     {"\u03bb", "Lam"},  {"mu", "Mu"},      {"\u03bc", "Mu"},  {"\u00b5", "Mu"},   {"nu", "Nu"},
    {"\u03bd", "Nu"},   {"xi", "Xi"},       {"ksi", "Xi"},     {"\u03be", "Xi"},  {"omicron", "Omi"}, {"omi", "Omi"},
    {"\u03bf", "Omi"},  {"pi", "Pi"},       {"\u03c0", "Pi"},  {"rho", "Rho"},    {"\u03c1", "Rho"},  {"\u03f1", "Rho"},
    {"sigma", "Sig"},   {"sig", "Sig"},     {"\u03c3", "Sig"}, {"\u03c2", "Sig"}, {"tau", "Tau"},     {"\u03c4", "Tau"},
    {"upsilon", "Ups"}, {"ypsilon", "Ups"}, {"ups", "Ups"},    {"\u03c5", "Ups"}, {"phi", "Phi"},     {"\u03c6", "Phi"},
    {"\u03d5", "Phi"},  {"chi", "Chi"},     {"\u03c7", "Chi"}, {"psi", "Psi"},    {"\u03c8", "Psi"},  {"omega", "Ome"},
    {"ome", "Ome"},     {"\u03c9", "Ome"},
};

constexpr std::string_view superscript_digits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                                   "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};

// The designations of other catalogues, which look like a discoverer's code
// and a number: HD 1234, ADS 6650, M 40.
constexpr std::string_view other_catalogues[] = {
    "HD", "HR",  "HIP", "HIC", "SAO", "BD",  "CD", "CPD",  "ADS", "IDS", "NGC", "IC", "M",  "TYC", "GSC", "PPM",
    "GC", "UGC", "PGC", "WDS", "GJ",  "LHS", "FK", "CCDM", "LDN", "LBN", "MEL", "CR", "TR", "PK",  "WD",  "SA"};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

// Whether the text, in small letters already, is the name in any case:
// lowered(name) == text without the copy, for the tables' many names.
bool is_lowered_name(std::string_view text, std::string_view name) {
  return text.size() == name.size() &&
         std::equal(text.begin(), text.end(), name.begin(), [](char t, char n) { return t == lower(n); });
}

std::string uppered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    text = without_space(text);
    if (text.empty()) return words;
    std::size_t end = 0;
    while (end < text.size() && !is_space(text[end])) ++end;
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

std::string joined(std::span<const std::string_view> words, std::string_view between) {
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += between;
    out += w;
  }
  return out;
}

bool all_digits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_digit); }

std::string without_leading_zeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return std::string(digits);
}

// A Bayer letter's index: "2", "02", "²"; "" for none. None for anything
// else.
std::optional<std::string> index_of(std::string_view rest) {
  while (!rest.empty() && (rest.front() == '-' || rest.front() == '.' || rest.front() == ' ')) rest.remove_prefix(1);
  if (rest.empty()) return std::string();
  // One digit, perhaps after a zero as SIMBAD writes it ("zet02").
  if (all_digits(rest) && rest.size() <= 2) {
    std::string n = without_leading_zeros(rest);
    if (n.size() != 1 || n == "0") return std::nullopt;
    return n;
  }
  for (int digit = 1; digit <= 9; ++digit)
    if (rest == superscript_digits[digit]) return std::to_string(digit);
  return std::nullopt;
}

std::optional<std::string> greek_designation(std::string_view text) {
  std::string low = lowered(text);
  const GreekName* best = nullptr;
  for (const GreekName& g : greek_names)
    if (std::string_view(low).starts_with(g.text) && (!best || g.text.size() > best->text.size())) best = &g;
  if (!best) return std::nullopt;
  std::optional<std::string> index = index_of(std::string_view(low).substr(best->text.size()));
  if (!index) return std::nullopt;
  return std::string(best->letter) + *index;
}

// Components as WDS writes them: AB, Aa,Ab, AB-C, A-BC: groups of capitals,
// each perhaps with one small letter after it, between commas or hyphens.
bool is_components(std::string_view text) {
  if (text.empty() || text.size() > 12) return false;
  bool group_start = true;
  char previous = ',';
  for (char c : text) {
    bool capital = c >= 'A' && c <= 'Z';
    bool small = c >= 'a' && c <= 'z';
    if (c == ',' || c == '-') {
      if (group_start) return false;
      group_start = true;
    } else if (capital) {
      group_start = false;
    } else if (!small || group_start || !(previous >= 'A' && previous <= 'Z')) {
      return false;
    }
    previous = c;
  }
  return !group_start;
}

// The components after a designation's number: " AB", "AB" or nothing.
std::optional<std::string> components_after(std::string_view rest) {
  rest = without_space(rest);
  if (rest.empty()) return std::string();
  if (!is_components(rest)) return std::nullopt;
  return std::string(rest);
}

std::optional<std::string> discoverer_code(std::string_view& text) {
  // The old signs: ΟΣΣ, OΣΣ (Otto Struve's appendix), ΟΣ, OΣ (Otto
  // Struve), Σ (Wilhelm Struve), β (Burnham).
  struct Sign {
    std::string_view text;
    std::string_view code;
  };
  static constexpr Sign signs[] = {{"\u039f\u03a3\u03a3", "STTA"},
                                   {"O\u03a3\u03a3", "STTA"},
                                   {"\u039f\u03a3", "STT"},
                                   {"O\u03a3", "STT"},
                                   {"\u03a3", "STF"},
                                   {"\u03b2", "BU"}};
  for (const Sign& sign : signs) {
    if (text.starts_with(sign.text)) {
      text.remove_prefix(sign.text.size());
      return std::string(sign.code);
    }
  }
  std::size_t letters = 0;
  while (letters < text.size() && is_letter(text[letters])) ++letters;
  if (letters == 0 || letters > 4) return std::nullopt;
  std::string code = uppered(text.substr(0, letters));
  if (std::find(std::begin(other_catalogues), std::end(other_catalogues), code) != std::end(other_catalogues))
    return std::nullopt;
  // Not a constellation (CYG 61) nor a Bayer letter (Zeta 2).
  if (parse_constellation(code) || greek_designation(code)) return std::nullopt;
  text.remove_prefix(letters);
  return code;
}

std::optional<NamedStar> named_star(std::string_view designation, std::string_view constellation) {
  std::optional<std::string> d = parse_designation(designation);
  std::optional<std::string> c = parse_constellation(constellation);
  if (!d || !c) return std::nullopt;
  return NamedStar{*c, *d};
}

bool is_upper_word(std::string_view word) {
  return std::any_of(word.begin(), word.end(), is_letter) &&
         std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// "ZETACNC", "61CYG", "betCyg": a designation run into the constellation's
// abbreviation or genitive.
std::optional<NamedStar> run_together(std::string_view word) {
  std::string low = lowered(word);
  std::optional<NamedStar> found;
  std::size_t longest = 0;
  for (const Constellation& c : constellations) {
    std::string genitive = lowered(c.genitive);
    genitive.erase(std::remove(genitive.begin(), genitive.end(), ' '), genitive.end());
    for (const std::string& ending : {lowered(c.abbreviation), genitive}) {
      if (ending.size() <= longest || low.size() <= ending.size() || !std::string_view(low).ends_with(ending)) continue;
      std::optional<std::string> d = parse_designation(word.substr(0, word.size() - ending.size()));
      if (!d) continue;
      found = NamedStar{uppered(c.abbreviation), *d};
      longest = ending.size();
    }
  }
  return found;
}

}  // namespace

std::optional<std::string> parse_constellation(std::string_view text) {
  std::string low = lowered(joined(words_of(text), " "));
  for (const Constellation& c : constellations)
    if (is_lowered_name(low, c.abbreviation) || is_lowered_name(low, c.genitive) || is_lowered_name(low, c.nominative))
      return uppered(c.abbreviation);
  return std::nullopt;
}

std::optional<std::string> parse_designation(std::string_view text) {
  text = without_space(text);
  if (text.empty()) return std::nullopt;
  if (all_digits(text) && text.size() <= 3) return without_leading_zeros(text);
  if (text.size() == 1 && is_letter(text[0])) return std::string(text);
  return greek_designation(text);
}

std::optional<std::string> greek_letter_of(std::string_view designation) {
  std::size_t letters = 0;
  while (letters < designation.size() && is_letter(designation[letters])) ++letters;
  if (letters < 2) return std::nullopt;
  return std::string(designation.substr(0, letters));
}

std::optional<NamedStar> parse_named_star(std::string_view text) {
  std::vector<std::string_view> words = words_of(text);
  // SIMBAD's marks of a star and of a double star.
  if (!words.empty() && (words.front() == "*" || words.front() == "**")) words.erase(words.begin());
  if (words.empty()) return std::nullopt;
  if (words.size() == 1) return run_together(words.front());

  std::span<const std::string_view> all(words);
  // The constellation first, as the catalogue writes it: "CYG Bet".
  std::optional<NamedStar> constellation_first = named_star(joined(all.subspan(1), " "), words.front());
  // The constellation last, in one word or two: "Bet Cyg", "Zeta 2 Lyrae",
  // "Alpha Canum Venaticorum".
  std::optional<NamedStar> constellation_last = named_star(joined(all.first(all.size() - 1), " "), words.back());
  if (!constellation_last && words.size() >= 3)
    constellation_last = named_star(joined(all.first(all.size() - 2), " "), joined(all.last(2), " "));
  if (constellation_first && constellation_last && !(*constellation_first == *constellation_last)) {
    // "TAU Del" is the catalogue's delta Tauri, "Tau Del" tau Delphini:
    // the catalogue writes the constellation in capitals and the letter not.
    bool catalogue_form = is_upper_word(words.front()) && !is_upper_word(words.back());
    return catalogue_form ? constellation_first : constellation_last;
  }
  return constellation_first ? constellation_first : constellation_last;
}

std::optional<std::int32_t> parse_hd_number(std::string_view text) {
  text = without_space(text);
  if (text.size() < 3 || lower(text[0]) != 'h' || lower(text[1]) != 'd') return std::nullopt;
  std::string_view digits = without_space(text.substr(2));
  if (!all_digits(digits) || digits.size() > 6) return std::nullopt;
  std::int32_t n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  if (n == 0) return std::nullopt;
  return n;
}

std::optional<WdsDesignation> parse_wds(std::string_view text) {
  text = without_space(text);
  if (text.size() >= 3 && lowered(text.substr(0, 3)) == "wds") text = without_space(text.substr(3));
  if (text.starts_with('J') || text.starts_with('j')) text.remove_prefix(1);
  if (text.size() < 10 || !all_digits(text.substr(0, 5)) || (text[5] != '+' && text[5] != '-') ||
      !all_digits(text.substr(6, 4)))
    return std::nullopt;
  std::optional<std::string> components = components_after(text.substr(10));
  if (!components) return std::nullopt;
  return WdsDesignation{std::string(text.substr(0, 10)), *components};
}

std::string wds_alias(const WdsDesignation& d) {
  return "WDS J" + d.wds + (d.components.empty() ? "" : " " + d.components);
}

std::optional<DiscovererDesignation> parse_discoverer(std::string_view text) {
  text = without_space(text);
  std::optional<std::string> code = discoverer_code(text);
  if (!code) return std::nullopt;
  text = without_space(text);
  std::size_t digits = 0;
  while (digits < text.size() && is_digit(text[digits])) ++digits;
  if (digits == 0 || digits > 5) return std::nullopt;
  std::optional<std::string> components = components_after(text.substr(digits));
  if (!components) return std::nullopt;
  return DiscovererDesignation{*code + " " + without_leading_zeros(text.substr(0, digits)), *components};
}

std::string discoverer_alias(const DiscovererDesignation& d) {
  return d.discoverer + (d.components.empty() ? "" : " " + d.components);
}

}  // namespace tarel::observing
