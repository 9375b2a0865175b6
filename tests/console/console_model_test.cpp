#include <gtest/gtest.h>

#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_run.h"
#include "support/scripted_terminal.h"

namespace tarel {
namespace {

using testing::row_text;
using testing::RunOutcome;
using testing::ScriptedTerminal;

struct ConsoleModel : ::testing::Test {
  ScriptedTerminal terminal;
  Console console{terminal};
  std::string eighty(char c = 'x') { return std::string(80, c); }
};

TEST_F(ConsoleModel, EightyCharactersWrapToTheNextRowAndTheLastRowScrolls) {
  console.clear_screen();
  console.move_cursor(1, 10);
  console.write_text(eighty('a'));
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.cursor_row(), 11);

  console.move_cursor(1, 1);
  console.write_text("top"_cp);
  console.move_cursor(1, 25);
  console.write_text(std::string(79, 'b'));
  EXPECT_EQ(console.cursor_column(), 80);
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_EQ(row_text(console.screen(), 1).substr(0, 3), "top") << "79 characters on row 25 must not scroll";
  EXPECT_EQ(console.scroll_count(), 0u);

  console.write_text('c');  // the 80th character of row 25
  EXPECT_EQ(console.scroll_count(), 1u);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_EQ(row_text(console.screen(), 24), std::string(79, 'b') + "c");
  EXPECT_EQ(row_text(console.screen(), 25), std::string(80, ' '));
  EXPECT_EQ(row_text(console.screen(), 9), eighty('a')) << "row 10 moved up to row 9";
}

TEST_F(ConsoleModel, LineBreakOnTheLastRowScrollsInTheCurrentColours) {
  console.clear_screen();
  console.write_text("first"_cp);
  console.move_cursor(5, 25);
  console.set_background_colour(4);
  console.write_line();
  EXPECT_EQ(console.scroll_count(), 1u);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_NE(row_text(console.screen(), 1).substr(0, 5), "first");
  EXPECT_EQ(console.screen().at(1, 25).background, 4);
  EXPECT_EQ(console.screen().at(1, 24).background, 0);
}

TEST_F(ConsoleModel, MoveCursorIgnoresPositionsOutsideTheScreen) {
  console.move_cursor(7, 5);
  for (auto [c, r] : {std::pair{0, 5}, {81, 5}, {7, 0}, {7, 26}, {-1, -1}}) {
    console.move_cursor(c, r);
    EXPECT_EQ(console.cursor_column(), 7);
    EXPECT_EQ(console.cursor_row(), 5);
  }
  console.move_cursor(80, 25);
  EXPECT_EQ(console.cursor_column(), 80);
  EXPECT_EQ(console.cursor_row(), 25);
}

TEST_F(ConsoleModel, BackgroundIsTakenModuloEightAndClearUsesIt) {
  console.set_background_colour(8);
  EXPECT_EQ(console.background_colour(), 0);
  console.set_background_colour(15);
  EXPECT_EQ(console.background_colour(), 7);
  console.set_background_colour(4);
  console.set_text_colour(14);
  console.clear_screen();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(console.screen().at(c, r).background, 4);
      ASSERT_EQ(console.screen().at(c, r).code, ' ');
    }
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.cursor_row(), 1);
}

TEST_F(ConsoleModel, ItemsAreWrittenAsTextCharacterIntegerAndOneDecimalReal) {
  console.clear_screen();
  console.write_text("a"_cp, 'b', -12, std::uint8_t{200}, std::int8_t{-5}, 2.25, -0.04, 12.0, Glyph{30});
  EXPECT_EQ(row_text(console.screen(), 1).substr(0, 23), "ab-12200-52.30.012.0▲");
}

TEST_F(ConsoleModel, PolishTextIsHeldInCodePage852) {
  std::string_view text = "żółć°"_cp;
  ASSERT_EQ(text.size(), 5u);
  EXPECT_EQ(static_cast<unsigned char>(text[4]), 248);
  EXPECT_EQ(static_cast<unsigned char>(text[1]), 162);
  console.clear_screen();
  console.write_text(text, Glyph{127}, Glyph{31});
  EXPECT_EQ(row_text(console.screen(), 1).substr(0, 16), "żółć°⌂▼");
}

// A character that both the code page and the PC font's pictures for 1..31
// show (only §) is held as the code page's own code: a control code in a text
// would be no character at all to whoever reads lista.txt.
TEST_F(ConsoleModel, EveryCharacterOfTheUpperHalfIsHeldAsItsOwnCode) {
  for (int code = 128; code < 256; ++code) {
    char32_t glyph = cp852_glyphs[static_cast<std::size_t>(code)];
    EXPECT_EQ(cp852_from_unicode(glyph), code) << "U+" << std::hex << static_cast<std::uint32_t>(glyph);
  }
  EXPECT_EQ("§"_cp, "\xF5");
  EXPECT_EQ(cp852_from_utf8("§"), "\xF5");
}

}  // namespace
}  // namespace tarel
