// The catalogue's CSV as the programs read it: the record's columns and the
// catalogue's own after them, and reals written back to the same six bytes.
// tarel-catalogue's build and dump of it are tested with the tool.
#include "catalogue/catalogue_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/six_byte_real.h"

namespace tarel {
namespace {

const std::string header = catalogue_header() + "\n";
const std::string good_row = "AND,Gam,12533,2,4,42,20,2.3,5.5,9.8,63,1,2,0,46";

// Places that the record cannot hold: the declination just south of the
// equator, where the record's degrees have no -0.
TEST(CatalogueCsv, ThePlaceToTheSecondIsReadAsItIsWritten) {
  for (const char* place : {"17:16:37,-00:26:43", "00:00:00,+90:00:00", "23:59:59.9,-90:00:00", "12:00:00,+00:00:00",
                            "02:31:49.09,+89:15:50.8"}) {
    auto csv =
        read_catalogue_csv(catalogue_header(record_columns + 6) + "\n" + good_row + ",2019,,,AB," + place + "\n");
    EXPECT_FALSE(csv.error) << place << ": " << csv.error->text();
  }
}

TEST(CatalogueCsv, ReadingAcceptsCrLfLinesAByteOrderMarkAndBlankLines) {
  std::string text = "\xEF\xBB\xBF" + catalogue_header(record_columns) + "\r\n" + good_row + "\r\n\r\n" + good_row;
  auto csv = read_catalogue_csv(text);
  ASSERT_FALSE(csv.error) << csv.error->text();
  ASSERT_EQ(csv.stars.size(), 2u);
  EXPECT_EQ(csv.stars[1].constellation.text(), "AND");
  EXPECT_EQ(csv.stars[1].min_aperture_mm, 46);
}

TEST(CatalogueCsv, RealsAreWrittenWithTheFewestDecimalsThatKeepTheirSixByteValue) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{5.0, "5.0"},   {-1.5, "-1.5"}, {0.0, "0.0"},       {0.1, "0.1"},     {14.25, "14.25"},
               {22.0, "22.0"}, {0.05, "0.05"}, {1e6, "1000000.0"}, {378.0, "378.0"}, {-0.04, "-0.04"}};
  for (const Case& c : cases) {
    // The value as the file holds it: through the six-byte form and back.
    double stored = decode_real6(*encode_real6(c.value));
    EXPECT_EQ(csv_real_text(stored), c.text) << c.value;
  }
}

// The catalogue's own columns as the programs take them: the names, the
// place in hours and degrees, and the orbit whose ephemeris they compute.
TEST(CatalogueCsv, TheColumnsAfterTheRecordsAreTheRowsDetails) {
  const std::string full =
      ",2019,15038+4739,STF 1909,AB,15:03:47.3,-00:26:43,214.7628,2011.9704,0.5145,3.70131,"
      "83.708,56.678,39.146,2,Izm2019";
  auto csv = read_catalogue_csv(header + good_row + full + "\n" + good_row + std::string(15, ',') + "\n");
  ASSERT_FALSE(csv.error) << csv.error->text();
  ASSERT_EQ(csv.details.size(), 2u);
  const PairDetails& d = csv.details[0];
  EXPECT_EQ(d.epoch, "2019");
  EXPECT_EQ(d.wds, "15038+4739");
  EXPECT_EQ(d.discoverer, "STF 1909");
  EXPECT_EQ(d.components, "AB");
  EXPECT_EQ(d.ra_j2000, "15:03:47.3");
  EXPECT_EQ(d.dec_j2000, "-00:26:43");
  ASSERT_TRUE(d.ra_j2000_hours && d.dec_j2000_degrees);
  EXPECT_NEAR(*d.ra_j2000_hours, 15 + 3 / 60.0 + 47.3 / 3600, 1e-12);
  EXPECT_NEAR(*d.dec_j2000_degrees, -(26 / 60.0 + 43 / 3600.0), 1e-12);
  ASSERT_TRUE(d.orbit);
  EXPECT_EQ(d.orbit->elements, (OrbitElements{214.7628, 2011.9704, 0.5145, 3.70131, 83.708, 56.678, 39.146}));
  EXPECT_EQ(d.orbit->grade, "2");
  EXPECT_EQ(d.orbit->reference, "Izm2019");
  // Every column empty: no details at all.
  EXPECT_EQ(csv.details[1], PairDetails{});
}

TEST(CatalogueCsv, ACsvThatStopsBeforeAColumnGivesItEmpty) {
  const char* further[] = {"2019", "15038+4739", "STF 1909", "AB", "15:03:47", "+47:39:15"};
  for (std::size_t columns : {record_columns, record_columns + 2, record_columns + 6}) {
    std::string row = good_row;
    for (std::size_t k = record_columns; k < columns; ++k) row += std::string(",") + further[k - record_columns];
    auto csv = read_catalogue_csv(catalogue_header(columns) + "\n" + row + "\n");
    ASSERT_FALSE(csv.error) << columns << ": " << csv.error->text();
    const PairDetails& d = csv.details.at(0);
    EXPECT_EQ(d.epoch, columns > record_columns ? "2019" : "") << columns;
    EXPECT_EQ(d.discoverer, columns > record_columns + 2 ? "STF 1909" : "") << columns;
    EXPECT_EQ(d.ra_j2000_hours.has_value(), columns == record_columns + 6) << columns;
    EXPECT_FALSE(d.orbit) << columns;
  }
}

}  // namespace
}  // namespace tarel
