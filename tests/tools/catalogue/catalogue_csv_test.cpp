// The CSV form of the catalogue: building doubles.dat from it, writing it back,
// and the rows that are refused.
#include "catalogue/catalogue_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "catalogue/six_byte_real.h"
#include "catalogue/star_record.h"
#include "console/cp852.h"
#include "support/english_messages.h"
#include "support/scripted_run.h"
#include "tool_run.h"

namespace tarel {
namespace {

// The messages these tests compare are the English ones.
[[maybe_unused]] const auto* const english = ::testing::AddGlobalTestEnvironment(new testing::EnglishMessages);

using testing::run_tool;
using testing::TempDir;

const std::string header = catalogue_header() + "\n";
// The header of a CSV written before the epoch column, and a row of it.
const std::string header_without_epoch = catalogue_header(record_columns) + "\n";
const std::string good_row = "AND,Gam,12533,2,4,42,20,2.3,5.5,9.8,63,1,2,0,46";
// What dump writes after a row's record fields: the epoch, the designations,
// the place to the second and the orbit, empty.
const std::string further_columns_empty(catalogue_columns.size() - record_columns, ',');
// The row's further columns filled in, with the orbit of 44 Boo.
const std::string designations = ",2019,02039+4220,STF 205,AB-C,02:03:54,+42:19:47";
const std::string orbit_columns = ",214.7628,2011.9704,0.5145,3.70131,83.708,56.678,39.146,2,Izm2019";
const std::string full_row = good_row + designations + orbit_columns;

// Every field at or near the ends of its range, Polish and quoted texts, and
// reals that need more than one decimal to come back unchanged; the epoch,
// which the record does not hold, empty.
const std::string awkward_csv =
    header + "AND,Alp,1,0,0,0,0,0.0,0.0,0.0,0,0,0,0,0" + further_columns_empty + "\n" +
    "UMA,Łoś,2147483647,127,255,-128,255,-1.5,14.25,0.05,65535,255,255,255,65535" + further_columns_empty + "\n" +
    "ŻÓŁ,,-2147483648,-128,0,-1,0,123456.125,-0.1,1000000.0,359,1,2,3,1" + further_columns_empty + "\n" +
    "\"A,B\",\"x\"\"y\",7,1,2,3,4,5.0,6.0,7.0,8,0,0,0,9" + further_columns_empty + "\n";

TEST(CatalogueCsv, BuildThenDumpGivesBackTheCsvWithEveryFieldAtTheEndsOfItsRange) {
  TempDir dir;
  dir.write_file("in.csv", awkward_csv);
  auto built = run_tool({"build", (dir / "in.csv").string(), (dir / "out.dat").string()});
  ASSERT_EQ(built.status, 0) << built.err;

  std::string dat = dir.read_file("out.dat");
  ASSERT_EQ(dat.size(), 5u * 42);
  StarRecord second = decode_star([&] {
    RawRecord raw;
    std::copy_n(dat.begin() + 2 * 42, 42, raw.begin());
    return raw;
  }());
  EXPECT_EQ(second.name.text(), "Łoś"_cp);
  EXPECT_EQ(second.hd_number, 2147483647);
  EXPECT_EQ(second.dec_degrees, -128);
  EXPECT_EQ(second.mag2, 14.25);

  auto dumped = run_tool({"dump", (dir / "out.dat").string()});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  EXPECT_EQ(dumped.out, awkward_csv);
}

TEST(CatalogueCsv, ACsvWithTheFurtherColumnsOrWithoutThemBuildsTheSameFile) {
  TempDir dir;
  // Every header the reader takes: the record's columns, and then any number
  // of the further ones in their order, filled or empty; an orbit's
  // columns filled only where the CSV has all of them.
  const std::string filled = designations + orbit_columns;
  for (std::size_t columns = record_columns; columns <= catalogue_columns.size(); ++columns) {
    std::string further;
    for (std::size_t k = record_columns, at = 0; k < columns; ++k) {
      std::size_t next = filled.find(',', at + 1);
      bool in_orbit = k >= record_columns + 6 && columns < catalogue_columns.size();
      further += columns % 2 && !in_orbit ? filled.substr(at, next - at) : ",";
      at = next;
    }
    dir.write_file("in" + std::to_string(columns) + ".csv",
                   catalogue_header(columns) + "\n" + good_row + further + "\n" + good_row + further + "\n");
    auto built = run_tool({"build", (dir / ("in" + std::to_string(columns) + ".csv")).string(),
                           (dir / ("out" + std::to_string(columns) + ".dat")).string()});
    ASSERT_EQ(built.status, 0) << columns << " columns: " << built.err;
    EXPECT_EQ(dir.read_file("out" + std::to_string(columns) + ".dat"), dir.read_file("out15.dat")) << columns;
  }
  EXPECT_EQ(dir.read_file("out15.dat").size(), 3u * 42);
  auto dumped = run_tool({"dump", (dir / "out29.dat").string()});
  EXPECT_EQ(dumped.out, header + good_row + further_columns_empty + "\n" + good_row + further_columns_empty + "\n");
}

struct BadRow {
  std::string csv;
  std::string where;  // the start of the message's line and field
  std::string why;    // a part of the message's explanation
};

std::string with_field(int column, const std::string& value) {
  std::string fields[15] = {"AND", "Gam", "12533", "2", "4", "42", "20", "2.3",
                            "5.5", "9.8", "63",    "1", "2", "0",  "46"};
  fields[column] = value;
  std::string row;
  for (const std::string& f : fields) row += (row.empty() ? "" : ",") + f;
  return header_without_epoch + good_row + "\n" + row + "\n";
}

std::string with_epoch(const std::string& value) {
  return catalogue_header(record_columns + 1) + "\n" + good_row + ",2020\n" + good_row + "," + value + "\n";
}

// A CSV of every column whose second row has `value` in the further column
// `column` (15 the epoch, up to 20 the declination, 21 to 29 the orbit).
std::string with_further(std::size_t column, const std::string& value) {
  std::string row = full_row;
  std::size_t start = 0;
  for (std::size_t k = 0; k < column; ++k) start = row.find(',', start) + 1;
  std::size_t end = row.find(',', start);
  row.replace(start, (end == std::string::npos ? row.size() : end) - start, value);
  return header + full_row + "\n" + row + "\n";
}

// Names each case by the message it expects, so that the test names stay
// readable and the same from one build to the next.
void PrintTo(const BadRow& row, std::ostream* out) { *out << row.where << " " << row.why; }

class RefusedCsv : public ::testing::TestWithParam<BadRow> {};

TEST_P(RefusedCsv, NamesTheLineAndFieldAndWritesNoFile) {
  const BadRow& bad = GetParam();
  TempDir dir;
  dir.write_file("in.csv", bad.csv);
  dir.write_file("kept.dat", std::string("older"));

  auto fresh = run_tool({"build", (dir / "in.csv").string(), (dir / "out.dat").string()});
  EXPECT_EQ(fresh.status, 1);
  EXPECT_NE(fresh.err.find("in.csv, " + bad.where), std::string::npos) << fresh.err;
  EXPECT_NE(fresh.err.find(bad.why), std::string::npos) << fresh.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));

  auto over = run_tool({"build", (dir / "in.csv").string(), (dir / "kept.dat").string()});
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(dir.read_file("kept.dat"), "older") << "an older file of that name stays as it was";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedCsv,
    ::testing::Values(
        BadRow{"", "line 1:", "empty"}, BadRow{good_row + "\n", "line 1:", "the header line must be"},
        BadRow{header_without_epoch + "AND,Gam,1\n", "line 2:", "3 fields, 15 expected"},
        BadRow{header_without_epoch + good_row + ",7\n", "line 2:", "16 fields, 15 expected"},
        BadRow{header + good_row + "\n", "line 2:", "15 fields, 30 expected"},
        BadRow{catalogue_header(16) + "\n" + good_row + ",2020,1\n", "line 2:", "17 fields, 16 expected"},
        BadRow{"constellation,name\n", "line 1:", "(or the same stopping after min_aperture_mm or any later column)"},
        BadRow{catalogue_header(16) + ",components\n", "line 1:", "the header line must be"},
        BadRow{catalogue_header() + "\r" + good_row + ",2020\r" + good_row + ",\r",
               "line 1:", "the lines end in CR alone (as on an old Mac); they must end in LF or CR LF"},
        BadRow{with_epoch("c. 2020"), "line 3, field epoch:", "\"c. 2020\" is not a year"},
        BadRow{with_epoch("-2020"), "line 3, field epoch:", "is not a year"},
        BadRow{with_further(16, "19307+275"), "line 3, field wds:", "is not a WDS designation"},
        BadRow{with_further(16, "19307 2758"), "line 3, field wds:", "is not a WDS designation"},
        BadRow{with_further(17, "STF 1110;"), "line 3, field discoverer:", "holds \";\", not a letter"},
        BadRow{with_further(17, "STFA 1110 BC 23"), "line 3, field discoverer:", "at most 14"},
        BadRow{with_further(18, "A B"), "line 3, field components:", "holds \" \", not a letter"},
        BadRow{with_further(19, "2:03:54"), "line 3, field ra_j2000:", "is not a place to the second"},
        BadRow{with_further(19, "24:00:00"), "line 3, field ra_j2000:", "out of range (00:00:00 to 23:59:59)"},
        BadRow{with_further(19, "02:60:00"), "line 3, field ra_j2000:", "out of range"},
        BadRow{with_further(20, "42:19:47"), "line 3, field dec_j2000:", "(such as +27:57:35)"},
        BadRow{with_further(20, "+90:00:01"), "line 3, field dec_j2000:", "out of range (-90:00:00 to +90:00:00)"},
        BadRow{with_further(20, "-12:34:60"), "line 3, field dec_j2000:", "out of range"},
        BadRow{with_further(21, "about 200"), "line 3, field period_years:", "is not a number"},
        BadRow{with_further(23, "1e-2"), "line 3, field eccentricity:", "is not a number"},
        BadRow{with_further(21, "0"),
               "line 3, field period_years:", "0 is out of range (an orbit's period is above 0)"},
        BadRow{with_further(23, "1.0"), "line 3, field eccentricity:", "1.0 is out of range (0 to below 1)"},
        BadRow{with_further(24, "-0.1"), "line 3, field semi_major_axis_arcsec:", "is out of range"},
        BadRow{with_further(26, ""), "line 3, field node_deg:", "an orbit has all seven or none"},
        BadRow{with_further(28, "A"), "line 3, field orbit_grade:", "is not a grade (1 to 9)"},
        BadRow{with_further(28, "12"), "line 3, field orbit_grade:", "at most 1 are taken"},
        BadRow{with_further(29, "Izm 2019"), "line 3, field orbit_reference:", "holds \" \""},
        BadRow{header + full_row + "\n" + good_row + designations + ",,,,,,,,2,\n",
               "line 3, field orbit_grade:", "\"2\" belongs to an orbit whose elements the row does not give"},
        BadRow{catalogue_header(record_columns + 8) + "\n" + good_row + designations + ",214.7628,2011.9704\n",
               "line 2, field periastron_year:", "the CSV stops before the orbit's other elements"},
        BadRow{header_without_epoch + "\"AND,Gam,12533\n", "line 2:", "not closed"},
        BadRow{with_field(0, "ANDR"), "line 3, field constellation:", "\"ANDR\" has 4 characters, at most 3 fit"},
        BadRow{with_field(1, "Alpha"), "line 3, field name:", "at most 4 fit"},
        BadRow{with_field(1, "α"), "line 3, field name:", "not a character of code page 852"},
        BadRow{with_field(1, "\xFF"), "line 3, field name:", "not a character of code page 852"},
        BadRow{with_field(1, "A◙♪"),
               "line 3, field name:", "\"A◙♪\" holds \"◙\", which code page 852 has only as control code 10"},
        BadRow{with_field(0, "☺"), "line 3, field constellation:", "only as control code 1"},
        // Control codes in a message are written out, never sent to the terminal.
        BadRow{with_field(1, std::string("A\0B", 3)), "line 3, field name:", R"("A\0B" holds "\0")"},
        BadRow{with_field(1, "A\x1b[m"), "line 3, field name:", R"("A\x1b[m" holds "\x1b")"},
        BadRow{with_field(2, "2147483648"), "line 3, field hd_number:", "out of range (-2147483648 to 2147483647)"},
        BadRow{with_field(2, "12a"), "line 3, field hd_number:", "not a whole number"},
        BadRow{with_field(3, "128"), "line 3, field ra_hours:", "out of range (-128 to 127)"},
        BadRow{with_field(4, "256"), "line 3, field ra_minutes:", "out of range (0 to 255)"},
        BadRow{with_field(5, "-129"), "line 3, field dec_degrees:", "out of range"},
        BadRow{with_field(6, "-1"), "line 3, field dec_minutes:", "out of range (0 to 255)"},
        BadRow{with_field(7, "2,3"), "line 3:", "16 fields"},
        BadRow{with_field(7, "2.3.1"), "line 3, field mag1:", "not a number"},
        BadRow{with_field(8, "1e3"), "line 3, field mag2:", "not a number"},
        BadRow{with_field(9, ""), "line 3, field separation:", "not a number"},
        BadRow{with_field(9, "1" + std::string(39, '0')), "line 3, field separation:", "out of range"},
        BadRow{with_field(10, "65536"), "line 3, field position_angle:", "out of range (0 to 65535)"},
        BadRow{with_field(11, "1.0"), "line 3, field colourful:", "not a whole number"},
        BadRow{with_field(13, "300"), "line 3, field test_pair:", "out of range (0 to 255)"},
        BadRow{with_field(14, "-46"), "line 3, field min_aperture_mm:", "out of range (0 to 65535)"}));

// tarel keeps the star count in 16 bits: a catalogue of more stars would
// show as one of the count's low 16 bits (65,536 as none at all).
TEST(CatalogueCsv, ACsvOfMoreStarsThanACatalogueHoldsIsRefused) {
  TempDir dir;
  std::string rows;
  for (int k = 0; k < 65535; ++k) rows += good_row + "\n";
  dir.write_file("most.csv", header_without_epoch + rows);
  dir.write_file("too_many.csv", header_without_epoch + rows + good_row + "\n");
  auto most = run_tool({"build", (dir / "most.csv").string(), (dir / "most.dat").string()});
  ASSERT_EQ(most.status, 0) << most.err;
  EXPECT_EQ(std::filesystem::file_size(dir / "most.dat"), 42u * 65536);

  auto too_many = run_tool({"build", (dir / "too_many.csv").string(), (dir / "too_many.dat").string()});
  EXPECT_EQ(too_many.status, 1);
  EXPECT_EQ(too_many.err, "tarel-catalogue: " + (dir / "too_many.csv").string() +
                              " holds 65536 stars, more than the 65535 of a catalogue; " +
                              (dir / "too_many.dat").string() + " not written\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "too_many.dat"));
}

std::string dat_with(int count, const std::vector<RawRecord>& stars) {
  RawRecord header_record = encode_header(count);
  std::string bytes(header_record.begin(), header_record.end());
  for (const RawRecord& r : stars) bytes.append(r.begin(), r.end());
  return bytes;
}

TEST(CatalogueDump, ReadsOnlyTheCountedRecordsAndRefusesAFileThatDoesNotHoldThem) {
  StarRecord star;
  star.constellation = *ShortText<3>::from("LYR");
  star.name = *ShortText<4>::from("Eps1");
  star.mag1 = 5.0;
  RawRecord raw = *encode_star(star);
  RawRecord bad_length = raw;
  bad_length[4] = 9;

  const std::string one_star = header + "LYR,Eps1,0,0,0,0,0,5.0,0.0,0.0,0,0,0,0,0" + further_columns_empty + "\n";
  struct Case {
    std::string bytes;
    int status;
    std::string output;  // standard output, or the message on refusal
  } cases[] = {
      {dat_with(1, {raw, raw}), 0, one_star},  // a record past the count is not read
      {dat_with(0, {}), 0, header},
      {dat_with(3, {raw, raw}), 1, "in.dat: the header counts 3 stars, the file holds 2 whole records"},
      {dat_with(1, {}) + std::string(41, '\0'), 1, "holds 0 whole records"},
      {dat_with(-1, {}), 1, "the header counts -1 stars, outside 0 to 65535"},
      {dat_with(65536, {raw}), 1, "the header counts 65536 stars, outside 0 to 65535"},
      {std::string(20, '\0'), 1, "in.dat: no header record (20 bytes)"},
      {dat_with(2, {raw, bad_length}), 1, "in.dat, record 2: field name: length byte 9, at most 4"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write_file("in.dat", c.bytes);
    auto run = run_tool({"dump", (dir / "in.dat").string()});
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.out, c.output);
    } else {
      EXPECT_EQ(run.out, "") << "nothing on standard output after a refusal";
      EXPECT_NE(run.err.find(c.output), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace tarel
