#include "search/form/search_defaults.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/scripted_terminal.h"

namespace tarel {
namespace {

using testing::ScriptedTerminal;

struct Defaults : ::testing::Test {
  ScriptedTerminal terminal;
  Program program{terminal};

  SearchCriteria defaults_on(int year, int month, int day, int hour = 21, int minute = 5, int second = 9) {
    terminal.clock = LocalTime{year, month, day, hour, minute, second};
    init_search_criteria(program.criteria, program.settings, terminal.clock);
    return program.criteria;
  }
};

TEST_F(Defaults, SummerTimeFromMarchToOctoberOnly) {
  EXPECT_EQ(defaults_on(2007, 10, 31).summer_time, 1) << "31 October";
  EXPECT_EQ(defaults_on(2007, 11, 1).summer_time, 0) << "1 November";
  EXPECT_EQ(defaults_on(2007, 2, 28).summer_time, 0) << "28 February";
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(defaults_on(2008, 3, day).summer_time, 1) << day << " March";
  const int expected[] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(defaults_on(2009, month, 15).summer_time, expected[month - 1]) << "month " << month;
}

TEST_F(Defaults, ClockSettingsAndFixedValues) {
  program.settings = ObserverSettings{52, 13, 30, 1, 21, 1, 2, 1, 100};
  program.criteria.visible_now = 1;  // whatever an earlier run left is replaced
  program.criteria.sort_code = 7;
  program.criteria.constellation_index = 39;
  SearchCriteria c = defaults_on(2007, 5, 17, 22, 30, 15);

  SearchCriteria expected;
  expected.lat_deg = 52;
  expected.lat_min = 13;
  expected.lat_sec = 30;
  expected.lat_north = 1;
  expected.lon_deg = 21;
  expected.lon_min = 1;
  expected.lon_sec = 2;
  expected.lon_east = 1;
  expected.obs_hour = 22;
  expected.obs_minute = 30;
  expected.obs_second = 15;
  expected.obs_day = 17;
  expected.obs_month = 5;
  expected.obs_year = 2007;
  expected.mag1_limit = 6.0;
  expected.mag2_limit = 8.0;
  expected.max_separation = 60;
  expected.min_aperture = 100;
  expected.show_position_angle = 1;
  expected.summer_time = 1;
  expected.constellation_index = 0;
  expected.sort_code = 1;
  EXPECT_EQ(c, expected);
}

TEST_F(Defaults, SettingsAreCopiedUnchangedEvenOutsideTheEditorsRanges) {
  program.settings = ObserverSettings{200, 61, 99, 7, 300, 75, 65535, 0, 0};
  SearchCriteria c = defaults_on(2007, 12, 1);
  EXPECT_EQ(c.lat_deg, 200);
  EXPECT_EQ(c.lat_min, 61);
  EXPECT_EQ(c.lat_sec, 99);
  EXPECT_EQ(c.lat_north, 7);
  EXPECT_EQ(c.lon_deg, 300);
  EXPECT_EQ(c.lon_min, 75);
  EXPECT_EQ(c.lon_sec, 65535);
  EXPECT_EQ(c.lon_east, 0);
  EXPECT_EQ(c.min_aperture, 0) << "an aperture of 0 is accepted as it is";
}

}  // namespace
}  // namespace tarel
