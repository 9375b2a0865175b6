// Columns of UTF-8 text and the padding to them: a character a column,
// whatever its bytes.
#include "text_output/text_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace tarel::text_output {
namespace {

TEST(TextColumns, PaddedByColumnsNotBytes) {
  std::string out;
  append_padded_left(out, "Δm", 4);
  append_padded_right(out, "ą", 3);
  EXPECT_EQ(out, "  Δmą  ");
  EXPECT_EQ(columns_of("23°"), 3u);
}

TEST(TextColumns, EachTextToItsWidth) {
  struct Case {
    const char* text;
    std::size_t width;
    std::size_t columns;
    const char* right_padded;
    const char* left_padded;
  } cases[] = {
      {"", 3, 0, "   ", "   "},
      {"Data", 10, 4, "Data      ", "      Data"},
      {"Błąd", 5, 4, "Błąd ", " Błąd"},
      {"częściowo", 9, 9, "częściowo", "częściowo"},
      {"CYG Bet…", 4, 8, "CYG Bet…", "CYG Bet…"},  // wider: as it is
      {"04:30L", 0, 6, "04:30L", "04:30L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(columns_of(c.text), c.columns);
    std::string right;
    append_padded_right(right, c.text, c.width);
    EXPECT_EQ(right, c.right_padded);
    std::string left;
    append_padded_left(left, c.text, c.width);
    EXPECT_EQ(left, c.left_padded);
  }
}

}  // namespace
}  // namespace tarel::text_output
