#include "console/numeric_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_run.h"
#include "support/scripted_terminal.h"

namespace tarel {
namespace {

using testing::cells_text;
using testing::run_scripted;
using testing::RunOutcome;
using testing::ScriptedTerminal;

using Script = std::function<void(ScriptedTerminal&)>;

// The entry runs on row 5 from column 10, over a template of underscores drawn
// in light grey; the echo is expected in the colours set just before the call.
constexpr int field_column = 10;
constexpr int field_row = 5;
constexpr int field_width = 20;
constexpr int echo_text = 14;
constexpr int echo_background = 1;

struct NumericEntry : ::testing::Test {
  ScriptedTerminal terminal;
  Console console{terminal};

  void place_field() {
    console.clear_screen();
    console.set_text_colour(7);
    console.move_cursor(field_column, field_row);
    console.write_text(std::string(field_width, '_'));
    console.move_cursor(field_column, field_row);
    console.set_text_colour(echo_text);
    console.set_background_colour(echo_background);
    console.show_pointer();
    console.last_key = 32;
  }

  std::string field() const {
    return cells_text(console.screen(), field_column, field_column + field_width - 1, field_row);
  }

  // Everything the entry wrote (digits, point, the blanks of Backspace) is in
  // the echo colours, the rest of the template is untouched, and the cursor
  // stands right after the last character still shown.
  void expect_echo(const std::string& expected_field) {
    ASSERT_EQ(field(), expected_field);
    std::size_t end = expected_field.find_first_of("_ ");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(console.cursor_column(), field_column + static_cast<int>(end));
    EXPECT_EQ(console.cursor_row(), field_row);
    for (std::size_t k = 0; k < expected_field.size(); ++k) {
      const Cell& cell = console.screen().at(field_column + static_cast<int>(k), field_row);
      int expected_colour = expected_field[k] == '_' ? 7 : echo_text;
      EXPECT_EQ(cell.text_colour, expected_colour) << "column " << field_column + k;
    }
    EXPECT_EQ(console.last_key, 13);
    EXPECT_TRUE(console.pointer_visible());
  }
};

std::string padded(const std::string& shown) { return shown + std::string(field_width - shown.size(), '_'); }

struct UnsignedCase {
  const char* name;
  Script script;
  std::uint16_t value;
  std::string field;  // the 20 cells after the entry
};

TEST_F(NumericEntry, UnsignedEntryTable) {
  const UnsignedCase cases[] = {
      {"backspace drops the last digit", [](auto& t) { t.keys("12").backspace().keys("3").enter(); }, 13, padded("13")},
      {"leading zeros are shown, backspace stops at 0",
       [](auto& t) { t.keys("005").backspace().backspace().backspace().enter(); }, 0, "00 _________________"},
      {"backspace on nothing does nothing", [](auto& t) { t.backspace().keys("4").enter(); }, 4, padded("4")},
      {"bare enter gives 0", [](auto& t) { t.enter(); }, 0, padded("")},
      {"non-digits and arrows are ignored",
       [](auto& t) { t.esc().keys("a.H-").up().down().left().right().keys("7").extended(72).enter(); }, 7, padded("7")},
      {"only the low 16 bits are kept", [](auto& t) { t.keys("65536").enter(); }, 0, padded("65536")},
      {"65626 wraps to 90", [](auto& t) { t.keys("65626").enter(); }, 90, padded("65626")},
      {"65535 is the largest", [](auto& t) { t.keys("65535").enter(); }, 65535, padded("65535")},
      {"backspace after a wrap divides the kept value", [](auto& t) { t.keys("65626").backspace().enter(); }, 9,
       "6562 _______________"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    place_field();
    c.script(terminal);
    std::uint16_t value = 4321;  // the entry starts from 0 whatever it held
    enter_unsigned(console, value);
    EXPECT_EQ(value, c.value);
    expect_echo(c.field);
    EXPECT_TRUE(terminal.script_done()) << "the entry ends on the Enter, not before";
  }
}

struct DecimalCase {
  const char* name;
  Script script;
  double value;
  std::string field;
};

TEST_F(NumericEntry, DecimalEntryTable) {
  const DecimalCase cases[] = {
      {"a second decimal digit is ignored", [](auto& t) { t.keys("2.57").enter(); }, 2.5, padded("2.5")},
      {"a second point is ignored", [](auto& t) { t.keys("2..5").enter(); }, 2.5, padded("2.5")},
      {"erasing the point and a digit", [](auto& t) { t.keys("10.").backspace().backspace().keys("7").enter(); }, 17,
       "17 _________________"},
      {"a leading point", [](auto& t) { t.keys(".5").enter(); }, 0.5, padded(".5")},
      {"backspace at value 0 keeps the point in force", [](auto& t) { t.keys("0.").backspace().keys("5").enter(); },
       0.5, padded("0.5")},
      {"erasing the decimal digit", [](auto& t) { t.keys("12.5").backspace().enter(); }, 12, "12. ________________"},
      {"erasing the decimal digit and the point", [](auto& t) { t.keys("12.5").backspace().backspace().enter(); }, 12,
       "12  ________________"},
      {"erasing down into the whole part", [](auto& t) { t.keys("12.5").backspace().backspace().backspace().enter(); },
       1, "1   ________________"},
      {"a decimal may follow again after erasing one", [](auto& t) { t.keys("12.5").backspace().keys("7").enter(); },
       12.7, padded("12.7")},
      {"a trailing point", [](auto& t) { t.keys("12.").enter(); }, 12, padded("12.")},
      {"bare enter gives 0", [](auto& t) { t.enter(); }, 0, padded("")},
      {"non-digits and arrows are ignored",
       [](auto& t) { t.esc().keys("aH,-").up().down().keys("3").left().right().enter(); }, 3, padded("3")},
      {"the value is built as one whole number", [](auto& t) { t.keys("0012.3").enter(); }, 12.3, padded("0012.3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    place_field();
    c.script(terminal);
    double value = 99.9;
    enter_decimal(console, value);
    EXPECT_DOUBLE_EQ(value, c.value);
    expect_echo(c.field);
    EXPECT_TRUE(terminal.script_done());
  }
}

TEST_F(NumericEntry, DecimalEntryStopsTakingDigitsFarAboveAnyRange) {
  // Digits past fifteen are neither taken nor echoed, so the value stays an
  // exact whole number and Backspace still erases what is shown.
  place_field();
  terminal.keys(std::string(30, '1')).keys(".5").enter();
  double value = 0;
  enter_decimal(console, value);
  EXPECT_DOUBLE_EQ(value, 111'111'111'111'111.0) << "the decimal would pass the bound too";
  EXPECT_EQ(field(), std::string(15, '1') + "." + std::string(4, '_'));

  place_field();
  terminal.keys(std::string(20, '9')).backspace().keys("8").enter();
  enter_decimal(console, value);
  EXPECT_DOUBLE_EQ(value, 999'999'999'999'998.0);
  EXPECT_EQ(field(), std::string(14, '9') + "8" + std::string(5, '_'));

  place_field();
  terminal.keys(std::string(14, '9')).keys(".5").enter();
  enter_decimal(console, value);
  EXPECT_DOUBLE_EQ(value, 99'999'999'999'999.5);
}

TEST_F(NumericEntry, PointerIsHiddenWhileEitherEntryWaits) {
  const std::function<void()> entries[] = {
      [this] {
        std::uint16_t v = 0;
        enter_unsigned(console, v);
      },
      [this] {
        double v = 0;
        enter_decimal(console, v);
      },
  };
  for (const auto& run : entries) {
    place_field();
    terminal.keys("1");
    EXPECT_EQ(run_scripted(run).how, RunOutcome::How::script_exhausted);
    EXPECT_FALSE(console.pointer_visible());
    EXPECT_FALSE(terminal.last_frame().pointer_visible) << "the frame shown while waiting has no pointer";
    EXPECT_EQ(console.last_key, '1');
  }
}

TEST_F(NumericEntry, EchoPastColumnEightyWrapsAndBackspaceFollowsIt) {
  console.clear_screen();
  console.move_cursor(78, 5);
  terminal.keys("1234").backspace().backspace().enter();
  std::uint16_t value = 0;
  enter_unsigned(console, value);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(cells_text(console.screen(), 78, 80, 5), "12 ");
  EXPECT_EQ(cells_text(console.screen(), 1, 2, 6), "  ");
  EXPECT_EQ(console.cursor_column(), 80);
  EXPECT_EQ(console.cursor_row(), 5);
}

}  // namespace
}  // namespace tarel
