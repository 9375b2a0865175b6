// tarel --night in a real terminal: the same walk through the screens by day
// and by night, the night's cells all red on black or dark red, and every
// highlight, focus, dimmed field and message still apart from what is
// around it, the last frame after the end included.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/program_texts.h"
#include "e2e/tmux_session.h"

namespace tarel::e2e {
namespace {

using Grid = std::vector<std::vector<PaneCell>>;

// How xterm shows an entry of the 256-colour palette.
std::array<int, 3> rgb_of(int entry) {
  static constexpr int base[16][3] = {{0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
                                      {0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
                                      {127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                      {92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  if (entry < 16) return {base[entry][0], base[entry][1], base[entry][2]};
  if (entry >= 232) {
    int grey = 8 + 10 * (entry - 232);
    return {grey, grey, grey};
  }
  static constexpr int level[6] = {0, 95, 135, 175, 215, 255};
  int k = entry - 16;
  return {level[k / 36], level[k / 6 % 6], level[k % 6]};
}

// Green and blue at most this much (of 255): red, or black.
constexpr int threshold = 16;
bool reddish(int entry) {
  auto c = rgb_of(entry);
  return c[1] <= threshold && c[2] <= threshold;
}

bool blank(const PaneCell& cell) { return cell.glyph == " "; }

// Every colour that tmux holds for a cell is red; a character that shows is
// never left in the terminal's own colours (which would be white or grey).
::testing::AssertionResult only_reds(const Grid& grid) {
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      const PaneCell& cell = grid[r][c];
      const bool text_ok = cell.text == -1 ? blank(cell) : reddish(cell.text);
      const bool background_ok = cell.background == -1 ? blank(cell) : reddish(cell.background);
      if (!text_ok || !background_ok)
        return ::testing::AssertionFailure() << "'" << cell.glyph << "' at column " << c + 1 << ", row " << r + 1
                                             << " in colour " << cell.text << " on " << cell.background;
    }
  }
  return ::testing::AssertionSuccess();
}

// The day's terminal colours that the night must keep apart.
constexpr int day_black = 0, day_red = 1, day_brown = 3, day_magenta = 5, day_light_grey = 7, day_white = 15;

struct Look {
  int text, background;
  bool bold;
  std::size_t column, row;  // where, for the message
};

// The night's looks of the cells that have a day's text and background on a
// screen (characters only, or any cell when background_only). A cell that
// differs between the runs (the clock's seconds on the form) is left out.
std::vector<Look> night_looks(const Grid& day, const Grid& night, int day_text, int day_background,
                              bool background_only = false) {
  std::vector<Look> looks;
  for (std::size_t r = 0; r < day.size(); ++r) {
    for (std::size_t c = 0; c < day[r].size(); ++c) {
      const PaneCell& d = day[r][c];
      if (d.background != day_background || (!background_only && (blank(d) || d.text != day_text))) continue;
      const PaneCell& n = night[r][c];
      if (n.glyph != d.glyph) continue;
      looks.push_back({n.text, n.background, n.bold, c + 1, r + 1});
    }
  }
  return looks;
}

// The cells of one role all look alike by night, and unlike those of the other.
::testing::AssertionResult apart(const std::vector<Look>& a, const std::vector<Look>& b, bool by_background) {
  if (a.empty() || b.empty()) return ::testing::AssertionFailure() << "a role is not on this screen";
  for (const Look& x : a) {
    for (const Look& y : b) {
      const bool same = by_background ? x.background == y.background : (x.text == y.text && x.bold == y.bold);
      if (same)
        return ::testing::AssertionFailure()
               << "both shown as " << x.text << (x.bold ? " bold" : "") << " on " << x.background << ", at column "
               << x.column << ", row " << x.row << " and at column " << y.column << ", row " << y.row;
    }
  }
  return ::testing::AssertionSuccess();
}

// Text readable on every background: characters never in their cell's
// background colour.
::testing::AssertionResult readable(const Grid& day, const Grid& night) {
  for (std::size_t r = 0; r < day.size(); ++r)
    for (std::size_t c = 0; c < day[r].size(); ++c)
      if (!blank(day[r][c]) && night[r][c].glyph == day[r][c].glyph && day[r][c].text != day[r][c].background &&
          night[r][c].text == night[r][c].background && !night[r][c].bold)
        return ::testing::AssertionFailure()
               << "'" << night[r][c].glyph << "' at column " << c + 1 << ", row " << r + 1 << " cannot be seen";
  return ::testing::AssertionSuccess();
}

struct Walk {
  std::map<std::string, Grid> screens;
  std::map<std::string, std::string> texts;
  int status = -1;
};

// The screen once it is drawn whole: the text waited for may come before the
// rest of the frame, in a slow build most of all, so the screen is kept only
// once two looks a moment apart find it the same.
void keep(Walk& walk, const TmuxSession& s, const std::string& name) {
  std::string before = s.screen_with_colours();
  ASSERT_TRUE(s.wait_until([&] {
    std::this_thread::sleep_for(100ms);
    std::string now = s.screen_with_colours();
    return std::exchange(before, now) == now;
  })) << name
      << " never settled";
  walk.screens[name] = s.cells();
  walk.texts[name] = s.screen();
}

// The title, the menu, the search form with its dimmed site and time, a red
// message of the form, a result list, the exit question and the last frame.
void walk_through(TmuxSession& s, Walk& walk) {
  const std::filesystem::path run_directory = TAREL_RUN_DIR;
  s.copy_file(run_directory / "doubles.dat", "doubles.dat");
  s.copy_file(run_directory / "settings.cfg", "settings.cfg");
  s.start();
  ASSERT_TRUE(s.wait_for_text("Alkor")) << s.screen();
  keep(walk, s, "title");
  s.keys({"Enter"});
  ASSERT_TRUE(s.wait_for_text(menu_hint)) << s.screen();
  keep(walk, s, "menu");
  s.keys({"Down", "Enter"});
  ASSERT_TRUE(s.wait_for_text("Aktualnie widoczne")) << s.screen();
  keep(walk, s, "form");
  // A primary limit fainter than the companion's 8.0: a red message for a second.
  s.keys({"Right", "Enter"});
  s.type("9");
  s.keys({"Enter"});
  ASSERT_TRUE(s.wait_for_text("Nieprawidłowa wartość!")) << s.screen();
  keep(walk, s, "message");
  ASSERT_TRUE(s.wait_until([&] { return s.screen().find("Nieprawidłowa wartość!") == std::string::npos; }));
  s.type("5");
  s.keys({"Enter", "Right", "Down", "Down", "Down", "Enter"});  // to "Wyszukaj"
  ASSERT_TRUE(s.wait_for_text("Strona 1 z ")) << s.screen();
  keep(walk, s, "results");
  s.keys({"Escape"});
  ASSERT_TRUE(s.wait_for_text(menu_item_1)) << s.screen();
  s.keys({"Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(s.wait_for_text(exit_question)) << s.screen();
  keep(walk, s, "question");
  s.keys({"Enter"});  // [TAK]
  walk.status = s.wait_for_exit().value_or(-1);
  keep(walk, s, "last frame");
}

// By night on a terminal of 256 colours (reds of the palette) and on one of
// 8 (red, and bold red for the bright colours), against the day on 256.
TEST(NightE2E, EveryScreenIsRedAndItsHighlightsFocusDimmedFieldsAndMessagesStayApart) {
  Walk day;
  {
    TmuxSession s;
    ASSERT_NO_FATAL_FAILURE(walk_through(s, day));
  }
  EXPECT_EQ(day.status, 0);
  for (const char* term : {"xterm-256color", "screen"}) {
    SCOPED_TRACE(term);
    Walk night;
    {
      TmuxSession s({.term = term, .arguments = {term[0] == 'x' ? "--night" : "-n"}});
      ASSERT_NO_FATAL_FAILURE(walk_through(s, night));
    }
    EXPECT_EQ(night.status, 0);
    for (const auto& [name, grid] : night.screens) {
      SCOPED_TRACE(name);
      // The form shows the clock's time, which moves on between the runs.
      if (name != "form" && name != "message") {
        EXPECT_EQ(night.texts[name], day.texts[name]) << "the same screens by night as by day";
      }
      EXPECT_TRUE(only_reds(grid)) << night.texts[name];
      EXPECT_TRUE(readable(day.screens[name], grid));
    }
    auto check = [&](const std::string& screen, int text_a, int background_a, int text_b, int background_b,
                     bool by_background) {
      SCOPED_TRACE(screen + ": " + std::to_string(text_a) + " on " + std::to_string(background_a) + " against " +
                   std::to_string(text_b) + " on " + std::to_string(background_b));
      const Grid& d = day.screens[screen];
      const Grid& n = night.screens[screen];
      EXPECT_TRUE(apart(night_looks(d, n, text_a, background_a, by_background),
                        night_looks(d, n, text_b, background_b, by_background), by_background));
    };
    const bool by_text = false, by_background = true;
    check("menu", day_black, day_light_grey, day_white, day_black, by_background);  // the highlight bar
    check("menu", day_light_grey, day_black, day_white, day_black, by_text);        // the hint line
    check("form", day_white, day_brown, day_white, day_black, by_background);       // the focus
    check("form", day_light_grey, day_black, day_white, day_black, by_text);        // the dimmed site and time
    check("message", day_white, day_red, day_white, day_black, by_background);      // the red message
    check("results", day_light_grey, day_black, day_white, day_black, by_text);     // frames and stars
    check("question", day_white, day_magenta, day_white, day_red, by_background);   // the chosen button
    check("last frame", day_white, day_magenta, day_white, day_red, by_background);
  }
}

}  // namespace
}  // namespace tarel::e2e
