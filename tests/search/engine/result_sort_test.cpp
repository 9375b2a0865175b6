#include "search/engine/result_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/engine/engine_fixture.h"

namespace tarel {
namespace {

using testing::names_in;
using testing::plain_star;
using testing::result_set_of;
using testing::stored_real;
using Names = std::vector<std::string>;

struct Sorter {
  const char* name;
  void (*sort)(ResultSet&, std::uint8_t);
};

const Sorter sorters[] = {
    {"sort_results", sort_results},
    {"selection", sort_results_by_selection},
    {"key_groups", sort_results_by_key_groups},
};

// Every example runs through the production entry and through both passes.
class SortExamples : public ::testing::TestWithParam<Sorter> {
 protected:
  // What the search does with stars found in this order: each sort reverses
  // them first, then orders them.
  Names found_then_sorted(const std::vector<StarRecord>& found, std::uint8_t code) {
    ResultSet set = result_set_of(found);
    GetParam().sort(set, code);
    return names_in(set);
  }
};

INSTANTIATE_TEST_SUITE_P(AllSorters, SortExamples, ::testing::ValuesIn(sorters),
                         [](const ::testing::TestParamInfo<Sorter>& p) { return std::string(p.param.name); });

StarRecord named(const char* name) { return plain_star(name); }

TEST_P(SortExamples, EqualMagnitudesAndAperturesEndInTheSelectionsOwnOrder) {
  std::vector<StarRecord> found = {named("A"), named("B"), named("C"), named("D")};
  const double mag[] = {5.0, 3.0, 5.0, 3.0};
  const std::uint16_t aperture[] = {5, 3, 5, 3};
  for (std::size_t k = 0; k < found.size(); ++k) {
    found[k].mag1 = stored_real(mag[k]);
    found[k].min_aperture_mm = aperture[k];
  }
  EXPECT_EQ(found_then_sorted(found, 11), (Names{"D", "B", "A", "C"}));
  EXPECT_EQ(found_then_sorted(found, 12), (Names{"C", "A", "B", "D"}));
  EXPECT_EQ(found_then_sorted(found, 19), (Names{"D", "B", "C", "A"}));
  EXPECT_EQ(found_then_sorted(found, 20), (Names{"A", "C", "B", "D"}));
}

TEST_P(SortExamples, MagnitudeDifferenceRunsTheOtherWayRound) {
  std::vector<StarRecord> found = {named("05"), named("20"), named("10")};
  const double delta[] = {0.5, 2.0, 1.0};
  for (std::size_t k = 0; k < found.size(); ++k) found[k].mag2 = found[k].mag1 + delta[k];
  EXPECT_EQ(found_then_sorted(found, 15), (Names{"20", "10", "05"}));
  EXPECT_EQ(found_then_sorted(found, 16), (Names{"05", "10", "20"}));
}

TEST_P(SortExamples, DeclinationArcminutesFollowTheSignOfTheDegrees) {
  struct Dec {
    const char* name;
    int degrees, minutes;
  };
  const Dec decs[] = {{"p030", 0, 30}, {"m200", -20, 0}, {"p100", 1, 0}, {"m203", -20, 30}, {"p000", 0, 0}};
  std::vector<StarRecord> found;
  for (const Dec& d : decs) {
    StarRecord s = named(d.name);
    s.dec_degrees = static_cast<std::int8_t>(d.degrees);
    s.dec_minutes = static_cast<std::uint8_t>(d.minutes);
    found.push_back(s);
  }
  EXPECT_EQ(found_then_sorted(found, 9), (Names{"m203", "m200", "p000", "p030", "p100"}));
  EXPECT_EQ(found_then_sorted(found, 10), (Names{"p100", "p030", "p000", "m200", "m203"}));
}

TEST_P(SortExamples, RightAscensionUsesHoursAndMinutesTogether) {
  struct Ra {
    const char* name;
    int hours, minutes;
  };
  const Ra ras[] = {{"6h00", 6, 0}, {"0h10", 0, 10}, {"5h59", 5, 59}, {"23h", 23, 0}, {"6h01", 6, 1}};
  std::vector<StarRecord> found;
  for (const Ra& r : ras) {
    StarRecord s = named(r.name);
    s.ra_hours = static_cast<std::int8_t>(r.hours);
    s.ra_minutes = static_cast<std::uint8_t>(r.minutes);
    found.push_back(s);
  }
  EXPECT_EQ(found_then_sorted(found, 7), (Names{"0h10", "5h59", "6h00", "6h01", "23h"}));
  EXPECT_EQ(found_then_sorted(found, 8), (Names{"23h", "6h01", "6h00", "5h59", "0h10"}));
}

TEST_P(SortExamples, TextsCompareAsUnsignedBytesAndTheShorterPrefixFirst) {
  // Constellation texts; the name carries the expected rank.
  struct Text {
    const char* name;
    std::string constellation;
  };
  const Text texts[] = {{"7", "\xA5"},  // a code page 852 letter, above every ASCII byte
                        {"3", "ANT"},  {"5", "and"}, {"1", "AN"}, {"0", ""}, {"2", "AND"}, {"4", "VUL"}, {"6", "anda"}};
  std::vector<StarRecord> found;
  for (const Text& t : texts) {
    StarRecord s = named(t.name);
    s.constellation = *ShortText<3>::from(t.constellation.substr(0, 3));
    found.push_back(s);
  }
  // "anda" is cut to "and": two equal texts keep the selection's tie order.
  EXPECT_EQ(found_then_sorted(found, 1), (Names{"0", "1", "2", "3", "4", "6", "5", "7"}));
  EXPECT_EQ(found_then_sorted(found, 2), (Names{"7", "5", "6", "4", "3", "2", "1", "0"}));

  std::vector<StarRecord> by_name;
  for (const char* n : {"b", "Ab", "", "B", "A", "a\x80", "a"}) by_name.push_back(named(n));
  EXPECT_EQ(found_then_sorted(by_name, 3), (Names{"", "A", "Ab", "B", "a", "a\x80", "b"}));
  EXPECT_EQ(found_then_sorted(by_name, 4), (Names{"b", "a\x80", "a", "B", "Ab", "A", ""}));
}

TEST_P(SortExamples, HdNumbersAreSigned) {
  std::vector<StarRecord> found = {named("big"), named("neg"), named("zero"), named("max")};
  found[0].hd_number = 225000;
  found[1].hd_number = -5;
  found[2].hd_number = 0;
  found[3].hd_number = 2147483647;
  EXPECT_EQ(found_then_sorted(found, 5), (Names{"neg", "zero", "big", "max"}));
  EXPECT_EQ(found_then_sorted(found, 6), (Names{"max", "big", "zero", "neg"}));
}

TEST_P(SortExamples, EmptyAndSingleSetsAndUnknownCodesChangeNothing) {
  for (int code : {0, 1, 2, 9, 15, 19, 20, 21, 255}) {
    ResultSet empty;
    GetParam().sort(empty, static_cast<std::uint8_t>(code));
    EXPECT_EQ(empty.count, 0);

    ResultSet one = result_set_of({named("solo")});
    GetParam().sort(one, static_cast<std::uint8_t>(code));
    EXPECT_EQ(names_in(one), Names{"solo"}) << code;
  }
  std::vector<StarRecord> found = {named("A"), named("B"), named("C")};
  found[0].mag1 = 5;
  found[1].mag1 = 1;
  found[2].mag1 = 3;
  for (int code : {0, 21, 22, 100, 255})
    EXPECT_EQ(found_then_sorted(found, static_cast<std::uint8_t>(code)), (Names{"C", "B", "A"}))
        << "code " << code << " leaves the reverse catalogue order";
}

TEST(ReverseResults, ReversesOnlyPositionsOneToCount) {
  ResultSet set = result_set_of({named("1"), named("2"), named("3"), named("4"), named("5"), named("old")});
  set.count = 5;
  reverse_results(set);
  EXPECT_EQ(names_in(set), (Names{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(set[6].name.text(), "old");
  set.count = 4;
  reverse_results(set);
  EXPECT_EQ(names_in(set), (Names{"2", "3", "4", "5"}));

  swap_records(set, 1, 4);
  EXPECT_EQ(names_in(set), (Names{"5", "3", "4", "2"}));
}

// Random sets whose keys come from small pools, so that nearly every key
// value is held by several records; the tag in position_angle tells records
// with equal fields apart.
std::vector<StarRecord> crowded_stars(std::mt19937& rng, std::size_t n) {
  auto pick = [&rng](auto const& pool) {
    return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
  };
  const std::vector<std::string> constellations = {"",    "A",    "AN",     "AND", "ANT",
                                                   "and", "\xA5", "OR\x01", "OR",  std::string("OR\0", 3)};
  const std::vector<std::string> names = {"", "a", "12", "12a", std::string("12\0", 3), "\xFF\xFF", "Alp", "alp"};
  const std::vector<std::int32_t> hds = {-7, 0, 1, 8890, 225000};
  const std::vector<int> ra_hours = {-1, 0, 5, 6, 23};
  const std::vector<int> ra_minutes = {0, 30, 59, 60};  // 5h60m and 6h0m are the same key
  const std::vector<int> dec_degrees = {-90, -20, -1, 0, 1, 45};
  const std::vector<int> dec_minutes = {0, 30, 60};
  // -0.0 cannot come from the file but compares equal to 0.0 all the same.
  const std::vector<double> mags = {stored_real(-1.5), 0.0, -0.0, 3.0, 5.0, stored_real(6.3), 8.0};
  const std::vector<double> seps = {0.0, 0.3, 2.9, 60.0};
  const std::vector<std::uint16_t> apertures = {0, 3, 5, 100, 65535};

  std::vector<StarRecord> stars;
  for (std::size_t k = 0; k < n; ++k) {
    StarRecord s;
    s.constellation = *ShortText<3>::from(pick(constellations));
    s.name = *ShortText<4>::from(pick(names));
    s.hd_number = pick(hds);
    s.ra_hours = static_cast<std::int8_t>(pick(ra_hours));
    s.ra_minutes = static_cast<std::uint8_t>(pick(ra_minutes));
    s.dec_degrees = static_cast<std::int8_t>(pick(dec_degrees));
    s.dec_minutes = static_cast<std::uint8_t>(pick(dec_minutes));
    s.mag1 = pick(mags);
    s.mag2 = pick(mags);
    s.separation = stored_real(pick(seps));
    s.min_aperture_mm = pick(apertures);
    s.position_angle = static_cast<std::uint16_t>(k);
    stars.push_back(s);
  }
  return stars;
}

TEST(SortProperty, GroupedPassGivesThePermutationOfTheSelectionForEveryCode) {
  std::mt19937 rng(20070517);
  for (std::size_t n : {2, 3, 4, 7, 31, 32, 33, 64, 100, 257, 605, 1500}) {
    for (int round = 0; round < 3; ++round) {
      const std::vector<StarRecord> stars = crowded_stars(rng, n);
      for (int code = 0; code <= 21; ++code) {
        ResultSet reference = result_set_of(stars);
        ResultSet fast = result_set_of(stars);
        sort_results_by_selection(reference, static_cast<std::uint8_t>(code));
        sort_results_by_key_groups(fast, static_cast<std::uint8_t>(code));
        ASSERT_EQ(fast.count, reference.count);
        for (std::size_t k = 1; k <= reference.count; ++k)
          ASSERT_EQ(fast[k].position_angle, reference[k].position_angle)
              << "n " << n << ", code " << code << ", position " << k;
      }
    }
  }
}

}  // namespace
}  // namespace tarel
