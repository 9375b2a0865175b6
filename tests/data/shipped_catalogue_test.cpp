// Facts of the shipped catalogue, data/doubles.csv, and of the doubles.dat
// that the build makes from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_csv.h"
#include "search/search_criteria.h"
#include "support/scripted_run.h"
#include "tools/catalogue/tool_run.h"

namespace tarel {
namespace {

using testing::run_tool;
using testing::TempDir;

const std::filesystem::path shipped_csv = std::filesystem::path(TAREL_SOURCE_DIR) / "data" / "doubles.csv";

std::string read_text(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A row's position in degrees, its declination's sign on the degrees.
double ra_degrees(const StarRecord& s) { return (s.ra_hours + s.ra_minutes / 60.0) * 15; }
double dec_degrees(const StarRecord& s) {
  const double size = std::abs(s.dec_degrees) + s.dec_minutes / 60.0;
  return s.dec_degrees < 0 ? -size : size;
}

double arcmin_between(const StarRecord& a, const StarRecord& b) {
  constexpr double radian = 3.14159265358979323846 / 180;
  const double c = std::sin(dec_degrees(a) * radian) * std::sin(dec_degrees(b) * radian) +
                   std::cos(dec_degrees(a) * radian) * std::cos(dec_degrees(b) * radian) *
                       std::cos((ra_degrees(a) - ra_degrees(b)) * radian);
  return std::acos(std::clamp(c, -1.0, 1.0)) / radian * 60;
}

// The companion's offset from the primary, arcseconds east and north.
double east(const StarRecord& s) { return s.separation * std::sin(s.position_angle * 3.14159265358979323846 / 180); }
double north(const StarRecord& s) { return s.separation * std::cos(s.position_angle * 3.14159265358979323846 / 180); }

// The pairs of rows that describe one pair: the same primary (the same HD
// number, at positions within 1') and the companion at the same place, its
// offsets from the primary within 2" or 20 % of the larger separation,
// whichever is larger.
std::vector<std::pair<std::size_t, std::size_t>> rows_describing_one_pair(const std::vector<StarRecord>& stars) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    for (std::size_t j = i + 1; j < stars.size(); ++j) {
      const StarRecord& a = stars[i];
      const StarRecord& b = stars[j];
      if (a.hd_number != b.hd_number || arcmin_between(a, b) > 1.0) continue;
      const double apart = std::hypot(east(a) - east(b), north(a) - north(b));
      if (apart <= std::max(2.0, 0.2 * std::max(a.separation, b.separation))) found.emplace_back(i, j);
    }
  }
  return found;
}

int table_index(std::string_view abbreviation) {
  for (std::size_t k = 0; k < constellation_table.size(); ++k)
    if (constellation_table[k] == abbreviation) return static_cast<int>(k) + 1;
  return 0;
}

struct ShippedCatalogue : ::testing::Test {
  static void SetUpTestSuite() {
    text = new std::string(read_text(shipped_csv));
    csv = new CsvCatalogue(read_catalogue_csv(*text));
  }
  static void TearDownTestSuite() {
    delete csv;
    delete text;
  }
  static std::string* text;
  static CsvCatalogue* csv;
};
std::string* ShippedCatalogue::text = nullptr;
CsvCatalogue* ShippedCatalogue::csv = nullptr;

// The shipped CSV's rows as texts by column, for the columns that the record
// does not hold. Its fields stand in no quotes (a test below holds it so).
using CsvRow = std::map<std::string, std::string>;
std::vector<std::string> split_at_commas(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}
const std::vector<CsvRow>& csv_rows() {
  static const std::vector<CsvRow> rows = [] {
    std::vector<CsvRow> out;
    std::istringstream lines(read_text(shipped_csv));
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header = split_at_commas(line);
    while (std::getline(lines, line)) {
      std::vector<std::string> fields = split_at_commas(line);
      CsvRow row;
      for (std::size_t k = 0; k < header.size() && k < fields.size(); ++k) row[header[k]] = fields[k];
      out.push_back(row);
    }
    return out;
  }();
  return rows;
}

// Reading it through the tool checks every field against its binary field.
TEST_F(ShippedCatalogue, Has605RowsThatAllFitTheirFields) {
  ASSERT_FALSE(csv->error) << csv->error->text();
  EXPECT_EQ(csv->stars.size(), 605u);
  EXPECT_TRUE(text->starts_with(catalogue_header() + "\n"));
  EXPECT_EQ(text->find('"'), std::string::npos) << "no field in quotes";
  EXPECT_EQ(csv_rows().size(), 605u);
}

// Every row names its pair as observing lists do where the sources do, and
// gives its first star's place to the second; the epoch is empty only where
// no dated measure exists.
TEST_F(ShippedCatalogue, EveryRowHasItsDesignationsAndItsPlaceToTheSecond) {
  ASSERT_FALSE(csv->error);
  std::size_t with_wds = 0, with_discoverer = 0, dated = 0;
  for (std::size_t k = 0; k < csv->stars.size(); ++k) {
    const CsvRow& row = csv_rows()[k];
    const StarRecord& s = csv->stars[k];
    SCOPED_TRACE("line " + std::to_string(k + 2) + ": " + std::string(s.constellation.text()) + " " +
                 std::string(s.name.text()));
    // Empty only where SAC's labels cannot tell which pair of its system a
    // row is.
    const std::string name = std::string(s.constellation.text()) + " " + std::string(s.name.text());
    if (name != "CAP Alp2" && name != "ORI 42" && name != "ORI The2") {
      EXPECT_FALSE(row.at("components").empty());
    }
    with_wds += !row.at("wds").empty();
    with_discoverer += !row.at("discoverer").empty();
    dated += !row.at("epoch").empty();
    // The place to the second agrees with the record's to its minute (the
    // record rounds SAC's place, within a few arcminutes of the BSC's).
    const std::string& ra = row.at("ra_j2000");
    const std::string& dec = row.at("dec_j2000");
    ASSERT_EQ(ra.size(), 8u);
    ASSERT_EQ(dec.size(), 9u);
    double ra_minutes = std::stoi(ra.substr(0, 2)) * 60 + std::stoi(ra.substr(3, 2)) + std::stoi(ra.substr(6)) / 60.0;
    double record_ra = s.ra_hours * 60 + s.ra_minutes;
    EXPECT_LT(std::abs(std::remainder(ra_minutes - record_ra, 24 * 60)), 2.0) << ra;
    double dec_arcmin =
        (std::stoi(dec.substr(1, 2)) * 60 + std::stoi(dec.substr(4, 2)) + std::stoi(dec.substr(7)) / 60.0) *
        (dec[0] == '-' ? -1 : 1);
    EXPECT_LT(std::abs(dec_arcmin - dec_degrees(s) * 60), 30.0) << dec;
  }
  EXPECT_GE(with_wds, 590u);
  EXPECT_GE(with_discoverer, 200u);
  EXPECT_GE(dated, 300u);
}

TEST_F(ShippedCatalogue, IsGroupedByTheConstellationTableInItsOrderAndByRightAscensionWithinOne) {
  ASSERT_FALSE(csv->error);
  int previous_index = 0;
  int previous_ra = -1;
  for (std::size_t k = 0; k < csv->stars.size(); ++k) {
    const StarRecord& s = csv->stars[k];
    int index = table_index(s.constellation.text());
    ASSERT_NE(index, 0) << "row " << k + 1 << ": " << s.constellation.text() << " is not in the table";
    ASSERT_GE(index, previous_index) << "row " << k + 1 << " breaks the table's order";
    int ra = s.ra_hours * 60 + s.ra_minutes;
    if (index == previous_index) {
      EXPECT_GE(ra, previous_ra) << "row " << k + 1 << " breaks the RA order";
    }
    previous_index = index;
    previous_ra = ra;
  }
}

TEST_F(ShippedCatalogue, EveryRowHoldsSensibleValues) {
  ASSERT_FALSE(csv->error);
  for (std::size_t k = 0; k < csv->stars.size(); ++k) {
    const StarRecord& s = csv->stars[k];
    SCOPED_TRACE("row " + std::to_string(k + 1) + ": " + std::string(s.constellation.text()) + " " +
                 std::string(s.name.text()));
    EXPECT_GT(s.hd_number, 0);
    EXPECT_GE(s.name.length, 1);
    EXPECT_TRUE(s.ra_hours >= 0 && s.ra_hours <= 23 && s.ra_minutes <= 59);
    EXPECT_TRUE(s.dec_degrees >= -90 && s.dec_degrees <= 90 && s.dec_minutes <= 59);
    EXPECT_TRUE(s.mag1 >= -2 && s.mag1 <= 16 && s.mag2 >= -2 && s.mag2 <= 16);
    EXPECT_GT(s.separation, 0);
    EXPECT_LE(s.position_angle, 359);
    EXPECT_TRUE(s.colourful == 0 || s.colourful == 1);
    EXPECT_TRUE(s.multiple == 0 || s.multiple == 2);
    EXPECT_TRUE(s.test_pair == 0 || s.test_pair == 3);
    // The aperture can never be below what the resolving constant asks.
    EXPECT_GE(s.min_aperture_mm, std::ceil(140 / s.separation - 1e-9));
  }
}

// One star has one name, and the stars of one name are one system's: the
// rows of a pair led by another star than A carry that star's HD number
// (theta1 Ori C, nu Sco C, beta Mon B, a few arcseconds from A).
TEST_F(ShippedCatalogue, EveryStarHasOneNameAndTheStarsOfOneNameStandTogether) {
  ASSERT_FALSE(csv->error);
  std::map<std::int32_t, std::string> name_of_hd;
  std::map<std::string, const StarRecord*> first_of_name;
  for (const StarRecord& s : csv->stars) {
    const std::string name = std::string(s.constellation.text()) + " " + std::string(s.name.text());
    auto [named, fresh_hd] = name_of_hd.emplace(s.hd_number, name);
    EXPECT_EQ(named->second, name) << "HD " << s.hd_number;
    auto [first, fresh_name] = first_of_name.emplace(name, &s);
    if (!fresh_name) {
      EXPECT_LE(arcmin_between(*first->second, s), 1.0)
          << name << ": HD " << first->second->hd_number << " and " << s.hd_number;
    }
  }
}

TEST_F(ShippedCatalogue, NoTwoRowsDescribeOnePair) {
  ASSERT_FALSE(csv->error);
  for (auto [i, j] : rows_describing_one_pair(csv->stars)) {
    const StarRecord& a = csv->stars[i];
    const StarRecord& b = csv->stars[j];
    ADD_FAILURE() << "rows " << i + 2 << " and " << j + 2 << ": " << a.constellation.text() << " " << a.name.text()
                  << " " << a.separation << "\"/" << a.position_angle << " deg and " << b.constellation.text() << " "
                  << b.name.text() << " " << b.separation << "\"/" << b.position_angle << " deg";
  }
}

// The rows that the catalogue once held twice are found, and two pairs of one
// system are not taken for one.
TEST(OnePair, IsOnePrimaryWithItsCompanionAtOnePlace) {
  const CsvCatalogue rows = read_catalogue_csv(
      catalogue_header(record_columns) +
      "\n"
      "UMA,13,78154,9,10,67,8,4.8,8.7,3.9,355,0,2,0,140\n"      // 0: sigma2 UMa under its Flamsteed number
      "UMA,Sig2,78154,9,10,67,8,4.8,8.2,3.8,20,0,2,0,126\n"     // 1: 1.7" from row 0
      "CNC,Zet,68257,8,12,17,39,5.6,6.0,6.0,72,1,2,0,24\n"      // 2
      "CNC,Zet,68257,8,12,17,39,5.6,6.2,5.7,88,0,2,0,25\n"      // 3: 1.6" from row 2
      "CNC,Zet,68257,8,12,17,39,5.6,6.2,6.0,110,0,2,0,25\n"     // 4: 3.9" from row 2, 2.3" from row 3
      "ORI,Lam,36861,5,35,9,56,4.0,11.0,29.1,184,0,2,0,46\n"    // 5
      "ORI,Lam,36861,5,35,9,56,4.0,11.0,33.0,190,0,2,0,46\n"    // 6: 4.5", within 20 % of 33"
      "SCO,Nu,145502,16,12,-19,28,4.3,6.8,0.9,2,1,2,0,389\n"    // 7: nu Sco AB
      "SCO,Nu,145501,16,12,-19,28,6.4,7.8,2.3,51,0,2,0,86\n"    // 8: its CD, led by C: another primary
      "SCO,Nu,145502,16,14,-19,28,4.3,6.8,0.9,2,1,2,0,389\n");  // 9: 1.9' from row 7
  ASSERT_FALSE(rows.error) << rows.error->text();
  const std::vector<StarRecord>& stars = rows.stars;
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 1}, {2, 3}, {5, 6}};
  EXPECT_EQ(rows_describing_one_pair(stars), expected);
}

// A row of the catalogue as it must now read: found by its constellation,
// name and separation, with the values that the sources, read right, give.
struct Fixed {
  struct Row {
    const char* defect;
    const char* constellation;
    const char* name;
    double separation;
  } row;
  struct Values {
    std::int32_t hd = 0;  // 0: not checked
    std::optional<std::array<int, 4>> position = {};
    std::optional<double> mag1 = {};
    std::optional<double> mag2 = {};
    std::optional<int> position_angle = {};
    std::optional<int> colourful = {};
    std::optional<int> multiple = {};
    std::optional<int> test_pair = {};
    std::optional<int> min_aperture_mm = {};
    // The columns that the record does not hold, as the CSV gives them.
    std::optional<std::string> epoch = {};
    std::optional<std::string> wds = {};
    std::optional<std::string> discoverer = {};
    std::optional<std::string> components = {};
    std::optional<std::string> ra_j2000 = {};
    std::optional<std::string> dec_j2000 = {};
  } want;
};

const Fixed fixed_rows[] = {
    // The primary's HD number, not the companion's.
    {{"primary's HD", "ANT", "Zet1", 8.3}, {.hd = 82384}},
    {{"primary's HD", "AUR", "41", 7.5}, {.hd = 42127}},
    {{"primary's HD", "BOO", "Kap", 13.8}, {.hd = 124675}},
    {{"primary's HD", "CNC", "Iot", 30.7}, {.hd = 74739}},
    {{"primary's HD, Cor Caroli", "CVN", "Alp", 19.5}, {.hd = 112413}},
    {{"primary's HD", "DEL", "Gam", 9.6}, {.hd = 197964}},
    {{"primary's HD", "ERI", "32", 6.8}, {.hd = 24555}},
    {{"primary's HD", "HER", "Rho", 4.1}, {.hd = 157779}},
    {{"primary's HD", "LIB", "Alp", 231.0}, {.hd = 130841}},
    {{"primary's HD", "LYN", "19", 14.8}, {.hd = 57103}},
    {{"primary's HD and name: zeta1 leads", "LYR", "Zet1", 43.7}, {.hd = 173648}},
    {{"primary's HD", "OPH", "Tau", 1.4}, {.hd = 164765}},
    {{"primary's HD, Mintaka", "ORI", "Del", 56.2}, {.hd = 36486}},
    {{"near-equal pair, the brighter", "ERI", "55", 9.2}, {.hd = 30021}},
    {{"near-equal pair, the brighter", "HYA", "17", 4.0}, {.hd = 76370}},
    {{"near-equal pair, the brighter", "PUP", "Kap", 9.9}, {.hd = 61555}},
    // The right designations.
    {{"35 Cam, not in Auriga", "CAM", "35", 39.5}, {.hd = 40873}},
    {{"the Latin-letter p Eri, not rho", "ERI", "p", 11.4}, {.hd = 10361}},
    {{"upsilon Oph, not nu", "OPH", "Ups", 1.0}, {.hd = 148367}},
    {{"sigma2 UMa AC, not omicron2", "UMA", "Sig2", 197.8}, {.hd = 78154}},
    {{"chi3 For, not chi4", "FOR", "Chi3", 6.3}, {.hd = 21635}},
    {{"57 Cnc, not iota2", "CNC", "57", 1.4}, {.hd = 75959}},
    {{"66 Cnc, not omicron4", "CNC", "66", 4.4}, {.hd = 77104}},
    {{"1 Equ is epsilon Equ", "EQU", "Eps", 10.6}, {.hd = 199766, .mag1 = 5.4}},
    {{"13 UMa is sigma2 UMa", "UMA", "Sig2", 3.9}, {.hd = 78154}},
    {{"30 Ori is psi2 Ori", "ORI", "Psi2", 2.7}, {.hd = 35715}},
    // Values that the BSC shows wrong in SAC.
    {{"38 Gem's magnitude", "GEM", "38", 7.1}, {.mag1 = 4.7}},
    {{"31 Ori's magnitude", "ORI", "31", 12.7}, {.mag1 = 4.7}},
    {{"kappa Pup's magnitudes", "PUP", "Kap", 9.9}, {.mag1 = 4.5, .mag2 = 4.6}},
    {{"gamma Cae's position", "CAE", "Gam1", 3.2}, {.position = std::array{5, 4, -35, 29}}},
    {{"epsilon Scl AB's right ascension", "SCL", "Eps", 4.7}, {.position = std::array{1, 46, -25, 2}}},
    // SAC's notes dated after its publication are forecasts: the rows keep
    // SAC's measures where the WDS holds no newer one of the pair and the
    // orbits are preliminary (grade 4).
    {{"epsilon1 Lyr, its 2020 note a forecast", "LYR", "Eps1", 2.6}, {.position_angle = 357, .epoch = ""}},
    {{"epsilon2 Lyr, its 2020 note a forecast", "LYR", "Eps2", 2.3}, {.position_angle = 94, .epoch = ""}},
    // The catalogue at today's sky: a newer orbit, an orbit where SAC gave a
    // forecast, an angle measured from the other star, the WDS's last
    // measure, and the aperture of a faint companion in a bright star's
    // glare.
    {{"44 Boo at its newer orbit in 2027", "BOO", "44", 1.0},
     {.position_angle = 223, .min_aperture_mm = 174, .epoch = "2027.0", .wds = "15038+4739", .discoverer = "STF 1909"}},
    {{"41 Oph at its orbit, not SAC's forecast of 0.9\"", "OPH", "41", 0.4},
     {.position = std::array{17, 17, 0, 0},
      .position_angle = 36,
      .min_aperture_mm = 643,
      .epoch = "2027.0",
      .discoverer = "A 2984",
      .dec_j2000 = "-00:26:43"}},
    {{"kappa Pup's angle from its own first star", "PUP", "Kap", 9.9},
     {.hd = 61555, .position_angle = 138, .epoch = "2016", .wds = "07388-2648"}},
    {{"52 Ori at its 2019 measure, still a test pair", "ORI", "52", 1.0},
     {.position_angle = 221, .test_pair = 3, .min_aperture_mm = 142, .epoch = "2019", .discoverer = "STF 795"}},
    {{"Polaris's faint companion in the glare", "UMI", "Alp", 18.4}, {.min_aperture_mm = 87}},
    {{"Albireo's designation and place (HIP 95947 through its HR number)", "CYG", "Bet", 34.4},
     {.epoch = "", .wds = "19307+2758", .components = "AB", .ra_j2000 = "19:30:43", .dec_j2000 = "+27:57:35"}},
    {{"epsilon Hya AB at its own orbit, its colours with AB-C", "HYA", "Eps", 0.3},
     {.mag1 = 3.8, .mag2 = 4.7, .colourful = 0, .epoch = "2027.0", .discoverer = "SP 1"}},
    // The binaries with an orbit, where it puts them in 2027.0.
    {{"Castor in 2027", "GEM", "Alp", 5.8},
     {.hd = 60179, .mag1 = 1.9, .mag2 = 2.9, .position_angle = 49, .discoverer = "STF 1110", .components = "AB"}},
    {{"gamma Vir in 2027", "VIR", "Gam", 3.7}, {.position_angle = 350}},
    {{"70 Oph in 2027", "OPH", "70", 6.7}, {.position_angle = 116}},
    {{"Sirius in 2027", "CMA", "Alp", 11.0}, {.position_angle = 55}},
    {{"xi UMa in 2027", "UMA", "Xi", 2.7}, {.position_angle = 131}},
    {{"zeta Her in 2027", "HER", "Zet", 1.5}, {.position_angle = 72}},
    {{"eta CrB in 2027", "CRB", "Eta", 0.9}, {.position_angle = 10}},
    {{"xi Boo in 2027", "BOO", "Xi", 4.7}, {.position_angle = 287}},
    {{"epsilon Equ AB in 2027", "EQU", "Eps", 0.2}, {.mag1 = 6.0, .mag2 = 6.3, .position_angle = 104}},
    // The famous pairs that SAC names in other forms.
    {{"Theta1/2 Ser", "SER", "The1", 22.0}, {.hd = 175638, .mag1 = 4.6, .mag2 = 5.0, .multiple = 2}},
    {{"Theta1/2 Ser BC", "SER", "The2", 14.0}, {.hd = 175639, .mag1 = 5.0}},
    {{"Mu1/2 Boo", "BOO", "Mu1", 109.0}, {.hd = 137391, .multiple = 2}},
    {{"Mu1/2 Boo BC", "BOO", "Mu2", 2.2}, {.hd = 137392}},
    {{"16/17 Dra, led by 17 Dra A", "DRA", "17", 3.4}, {.hd = 150117}},
    {{"16/17 Dra AC, 16 Dra", "DRA", "17", 90.2}, {.hd = 150117}},
    {{"Alpha1/2 Cap", "CAP", "Alp2", 378.0}, {.hd = 192947}},
    {{"xi Oph, SAC's DON 832", "OPH", "Xi", 3.9}, {.hd = 156897}},
    {{"kappa Leo, SAC's Burnham 105", "LEO", "Kap", 2.0}, {.hd = 81146}},
    {{"PI GEM", "GEM", "Pi", 21.0}, {.hd = 62898}},
    {{"UPSILON UMA", "UMA", "Ups", 11.8}, {.hd = 84999}},
    {{"UPSLN CAS 1", "CAS", "Ups1", 14.3}, {.hd = 5234}},
    // The pairs dropped without need.
    {{"epsilon Lyr AB-CD", "LYR", "Eps1", 207.7}, {.hd = 173582, .mag1 = 4.7, .mag2 = 4.5, .position_angle = 173}},
    {{"36 Oph", "OPH", "36", 4.8}, {.hd = 155886, .mag1 = 5.1, .mag2 = 5.1, .position_angle = 152}},
    // The multiple flag on evidence of a third star only.
    {{"Albireo, a pair", "CYG", "Bet", 34.4}, {.multiple = 0}},
    {{"Mizar, a pair", "UMA", "Zet", 14.4}, {.multiple = 0}},
    {{"zeta Cnc AB, a triple", "CNC", "Zet", 1.1},
     {.mag1 = 5.6, .mag2 = 6.0, .position_angle = 340, .colourful = 0, .multiple = 2}},
    {{"zeta Cnc, a triple", "CNC", "Zet", 5.5}, {.colourful = 1, .multiple = 2}},
    // The rows checked against the BSC's two stars of the pair.
    {{"11 Cam: 12 Cam is 180\" away", "CAM", "11", 177.7}, {.hd = 32343, .position_angle = 10}},
    {{"27 Tau: Pleione north of Atlas", "TAU", "27", 300.0}, {.hd = 23850, .position_angle = 4}},
    {{"delta Ser: A's HD, not the companion's", "SER", "Del", 3.9}, {.hd = 138918}},
    {{"N Hya: the BSC's component A", "HYA", "N", 9.2}, {.hd = 100287}},
    {{"65 Psc: the BSC's component A", "PSC", "65", 4.4}, {.hd = 4758}},
    {{"16 Cyg: the BSC's 39.2\", the WDS's 39.7\"", "CYG", "16", 39.7}, {.hd = 186408}},
    {{"31 Cyg to 30 Cyg", "CYG", "Omi1", 338.0}, {.position_angle = 323}},
    {{"delta2 Lyr, the brighter, leads", "LYR", "Del2", 630.0},
     {.hd = 175588, .mag1 = 4.5, .mag2 = 5.6, .position_angle = 295}},
    {{"17 CVn, component A, leads 15 CVn", "CVN", "17", 275.6},
     {.hd = 114447, .position = std::array{13, 10, 38, 30}, .mag1 = 6.0, .mag2 = 6.3, .position_angle = 296}},
    // The magnitudes and separation of one pair: the light of A and B together
    // with C, not A's and B's magnitudes at C's separation.
    {{"zeta Cnc AB-C", "CNC", "Zet", 5.5}, {.hd = 68257, .mag1 = 5.0, .mag2 = 6.2, .position_angle = 70}},
    {{"zeta Cnc AB-D", "CNC", "Zet", 287.9}, {.mag1 = 5.0, .mag2 = 9.7}},
    {{"epsilon Hya, SAC's STF 1273, in 2027 with SAC's AB's colours", "HYA", "Eps", 2.7},
     {.hd = 74874,
      .mag1 = 3.3,
      .mag2 = 6.4,
      .position_angle = 316,
      .colourful = 1,
      .multiple = 2,
      .epoch = "2027.0",
      .discoverer = "STF 1273",
      .components = "AB-C"}},
    // Further pairs that SAC lists under discoverers' codes.
    {{"15 Hya AC, SAC's H V 20", "HYA", "15", 45.6}, {.hd = 75737, .mag1 = 5.6, .mag2 = 9.6}},
    {{"delta Scl AC, SAC's h 3216", "SCL", "Del", 74.7}, {.hd = 223352, .mag2 = 9.3}},
};

// The rows whose numbers did not describe one pair, and a repeat with a digit
// of its separation lost, are gone; the famous pairs are all there.
TEST_F(ShippedCatalogue, TheRowsOfNoOnePairAreGoneAndTheFamousPairsStay) {
  ASSERT_FALSE(csv->error);
  struct Row {
    const char* constellation;
    const char* name;
    double separation;
    double mag1 = 0;  // 0: any
  };
  const Row gone[] = {
      {"CAM", "11", 108.5},      // 12 Cam is 180" away
      {"CNC", "Zet", 6.0},       // A's and B's magnitudes at C's separation
      {"HYA", "Eps", 2.7, 3.8},  // the same, measured from C (the 2.7" of AB-C in 2027 stays)
      {"CVN", "17", 84.4},       // 15 CVn at 284"
      {"CVN", "15", 284.0},      // the same pair, now led by 17 CVn
      {"LYR", "Del1", 630.0},
      {"AUR", "26", 12.0},  // A's and B's magnitudes at C's separation: A and B are 0.03" apart in 2027
  };
  for (const Row& r : gone)
    for (const StarRecord& s : csv->stars)
      EXPECT_FALSE(s.constellation.text() == r.constellation && s.name.text() == r.name &&
                   std::abs(s.separation - r.separation) < 0.05 && (r.mag1 == 0 || std::abs(s.mag1 - r.mag1) < 0.05))
          << r.constellation << " " << r.name << " " << r.separation;

  // Found by name and HD number: the separations of binaries change.
  struct Famous {
    const char* what;
    const char* constellation;
    const char* name;
    std::int32_t hd;
    std::size_t rows;
  };
  const Famous famous[] = {
      {"epsilon1 Lyr and the wide pair of the Double Double", "LYR", "Eps1", 173582, 2},
      {"epsilon2 Lyr", "LYR", "Eps2", 173607, 1},
      {"Albireo", "CYG", "Bet", 183912, 1},
      {"Mizar", "UMA", "Zet", 116656, 1},
      {"Castor", "GEM", "Alp", 60179, 2},
      {"Cor Caroli", "CVN", "Alp", 112413, 1},
      {"gamma And", "AND", "Gam", 12533, 1},
      {"gamma Del", "DEL", "Gam", 197964, 1},
  };
  for (const Famous& f : famous) {
    std::size_t found = 0;
    for (const StarRecord& s : csv->stars)
      found += s.constellation.text() == f.constellation && s.name.text() == f.name && s.hd_number == f.hd;
    EXPECT_EQ(found, f.rows) << f.what;
  }
}

TEST_F(ShippedCatalogue, EveryNamedDefectIsGone) {
  ASSERT_FALSE(csv->error);
  for (const Fixed& f : fixed_rows) {
    const Fixed::Row& r = f.row;
    const Fixed::Values& want = f.want;
    SCOPED_TRACE(std::string(r.defect) + ": " + r.constellation + " " + r.name + " " + std::to_string(r.separation));
    std::vector<const StarRecord*> found;
    for (const StarRecord& s : csv->stars)
      if (s.constellation.text() == r.constellation && s.name.text() == r.name &&
          std::abs(s.separation - r.separation) < 0.05)
        found.push_back(&s);
    ASSERT_EQ(found.size(), 1u);
    const StarRecord& s = *found.front();
    if (want.hd != 0) {
      EXPECT_EQ(s.hd_number, want.hd);
    }
    if (want.position) {
      EXPECT_EQ((std::array<int, 4>{s.ra_hours, s.ra_minutes, s.dec_degrees, s.dec_minutes}), *want.position);
    }
    if (want.mag1) {
      EXPECT_NEAR(s.mag1, *want.mag1, 1e-9);
    }
    if (want.mag2) {
      EXPECT_NEAR(s.mag2, *want.mag2, 1e-9);
    }
    if (want.position_angle) {
      EXPECT_EQ(s.position_angle, *want.position_angle);
    }
    if (want.colourful) {
      EXPECT_EQ(s.colourful, *want.colourful);
    }
    if (want.multiple) {
      EXPECT_EQ(s.multiple, *want.multiple);
    }
    if (want.test_pair) {
      EXPECT_EQ(s.test_pair, *want.test_pair);
    }
    if (want.min_aperture_mm) {
      EXPECT_EQ(s.min_aperture_mm, *want.min_aperture_mm);
    }
    const CsvRow& columns = csv_rows()[static_cast<std::size_t>(found.front() - csv->stars.data())];
    const std::pair<const char*, const std::optional<std::string>&> texts[] = {
        {"epoch", want.epoch},           {"wds", want.wds},           {"discoverer", want.discoverer},
        {"components", want.components}, {"ra_j2000", want.ra_j2000}, {"dec_j2000", want.dec_j2000}};
    for (const auto& [column, wanted] : texts)
      if (wanted) {
        EXPECT_EQ(columns.at(column), *wanted) << column;
      }
  }
}

TEST_F(ShippedCatalogue, TheWrongNamesAreNoLongerThere) {
  ASSERT_FALSE(csv->error);
  const std::pair<const char*, const char*> wrong[] = {
      {"AUR", "35"},   {"ERI", "Rho"}, {"OPH", "Nu"}, {"UMA", "Omi2"}, {"FOR", "Chi4"}, {"CNC", "Iot2"},
      {"CNC", "Omi4"}, {"EQU", "1"},   {"UMA", "13"}, {"ORI", "30"},   {"LYR", "Zet2"},
  };
  for (auto [constellation, name] : wrong)
    for (const StarRecord& s : csv->stars)
      EXPECT_FALSE(s.constellation.text() == constellation && s.name.text() == name) << constellation << " " << name;
}

TEST_F(ShippedCatalogue, BuildsIntoADoublesDatThatDumpsBackToTheSameCsv) {
  TempDir dir;
  auto built = run_tool({"build", shipped_csv.string(), (dir / "doubles.dat").string()});
  ASSERT_EQ(built.status, 0) << built.err;

  std::string dat = dir.read_file("doubles.dat");
  ASSERT_EQ(dat.size(), 42u * 606);
  EXPECT_EQ(std::string(dat, 9, 4), std::string("\x5D\x02\x00\x00", 4)) << "605 at offset 9";

  auto dumped = run_tool({"dump", (dir / "doubles.dat").string()});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  // The same CSV, but for the epoch of each measure, the designations and
  // the place to the second, which doubles.dat does not hold: dump leaves
  // those columns empty.
  std::string without_them;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (!without_them.empty()) {
      std::size_t end = 0;
      for (std::size_t k = 0; k < record_columns; ++k) end = line.find(',', end) + 1;
      line.erase(end - 1);
      line += std::string(catalogue_columns.size() - record_columns, ',');
    }
    without_them += line + "\n";
  }
  EXPECT_EQ(dumped.out, without_them);
}

}  // namespace
}  // namespace tarel
