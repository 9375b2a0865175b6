// A JSON string: quoted, with the quote, the backslash and the control
// characters escaped, and UTF-8 as it is.
#include "text_output/json_string.h"

#include <gtest/gtest.h>

#include <string>

namespace tarel::text_output {
namespace {

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
  struct Case {
    std::string text;
    const char* json;
  } cases[] = {
      {"", "\"\""},
      {"Europe/Warsaw", "\"Europe/Warsaw\""},
      {"ładny, \"złoty\"", "\"ładny, \\\"złoty\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"z\nnową\ttab", "\"z\\u000anową\\u0009tab\""},
      {std::string("\0\x1f\x7f", 3), "\"\\u0000\\u001f\x7f\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string out = "x: ";
    append_json_string(out, c.text);
    EXPECT_EQ(out, std::string("x: ") + c.json);
  }
}

}  // namespace
}  // namespace tarel::text_output
