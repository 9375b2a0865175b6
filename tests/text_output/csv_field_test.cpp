// A CSV field: as it stands unless a comma, a quote or a line break makes it
// quoted, with its quotes doubled.
#include "text_output/csv_field.h"

#include <gtest/gtest.h>

#include <string>

namespace tarel::text_output {
namespace {

TEST(CsvField, QuotedOnlyWhereItMustBe) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"CYG Bet", "CYG Bet"},
      {"52°13′48″N", "52°13′48″N"},  // UTF-8 as it is
      {"tab\there", "tab\there"},
      {"Teleskop 100 mm, ogniskowa 1000 mm", "\"Teleskop 100 mm, ogniskowa 1000 mm\""},
      {"\"złoty\"", "\"\"\"złoty\"\"\""},
      {"z\nnową", "\"z\nnową\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out = "a,";
    append_csv_field(out, c.text);
    EXPECT_EQ(out, std::string("a,") + c.field);
  }
}

}  // namespace
}  // namespace tarel::text_output
