// Numbers as the plan writes them: fixed places as printf rounds them, or
// rounded half away from nought without trailing zeros; never a minus
// nought.
#include "tools/plan/number_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace tarel::plan_tool {
namespace {

TEST(NumberTexts, FixedAndTrimmed) {
  struct Case {
    double value;
    int decimals;
    const char* fixed;
    const char* trimmed;
  };
  const Case cases[] = {
      {6.30000000000291, 1, "6.3", "6.3"},
      {2.0, 2, "2.00", "2"},
      {-0.04, 1, "0.0", "0"},
      {-0.0, 3, "0.000", "0"},
      {154.75, 9, "154.750000000", "154.75"},
      {19.833333333333332, 9, "19.833333333", "19.833333333"},
      {0.125, 2, "0.12", "0.13"},  // printf rounds the tie to even, the trimmed form away from nought
      {-1.5, 1, "-1.5", "-1.5"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "0.00", "0"},
  };
  EXPECT_EQ(fixed(1e300, 1).size(), 303u);  // every digit of the largest figures, and one decimal
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(fixed(c.value, c.decimals), c.fixed);
    EXPECT_EQ(number(c.value, c.decimals), c.trimmed);
  }
}

// The quick form, from the scaled product, against printf's exact rounding
// over a grid of figures that holds every tie of the last place.
TEST(NumberTexts, TheQuickFormRoundsAsPrintfDoes) {
  for (int k = -50000; k <= 50000; ++k) {
    for (double value : {k / 1000.0, k / 40.0, k * 0.05 + 1e-12}) {
      for (int decimals = 0; decimals <= 3; ++decimals) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        std::string want = expected;
        if (want.front() == '-' && want.find_first_of("123456789") == std::string::npos) want.erase(0, 1);
        ASSERT_EQ(fixed(value, decimals), want) << value << " to " << decimals;
      }
    }
  }
}

}  // namespace
}  // namespace tarel::plan_tool
