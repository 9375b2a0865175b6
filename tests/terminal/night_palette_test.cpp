// The night palette: reds only, the day's order of brightness kept, and
// every colour pair the screens rely on still told apart.
#include "terminal/night_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "terminal/final_frame.h"

namespace tarel {
namespace {

// How bright each PC colour is on a VGA screen (relative luminance, from
// its red, green and blue of 0, 85, 170 or 255).
double pc_luminance(int colour) {
  static constexpr int rgb[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                     {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                     {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                     {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  auto linear = [](int v) { return std::pow(v / 255.0, 2.2); };
  const int* c = rgb[colour];
  return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

bool is_night_red(int entry) {
  return entry == night_black || std::find(night_reds.begin(), night_reds.end(), entry) != night_reds.end();
}

TEST(NightPalette, EveryCombinationIsRedOnBlackOrDarkRedAndVisibleTextStaysVisible) {
  for (ColourDepth depth : {ColourDepth::sixteen, ColourDepth::eight}) {
    for (int text = 0; text < 16; ++text) {
      for (int background = 0; background < 8; ++background) {
        SCOPED_TRACE(std::to_string(text) + " on " + std::to_string(background));
        NightColours c = night_colours(text, background, depth);
        if (depth == ColourDepth::sixteen) {
          EXPECT_TRUE(is_night_red(c.text) && is_night_red(c.background));
          EXPECT_LE(c.background, night_reds[1]) << "backgrounds are black or dark red";
          EXPECT_FALSE(c.bold);
        } else {
          EXPECT_TRUE((c.text == 0 || c.text == 1) && (c.background == 0 || c.background == 1));
        }
        const bool shown = text != background;
        EXPECT_EQ(c.text != c.background || (depth == ColourDepth::eight && c.bold), shown);
      }
    }
  }
}

TEST(NightPalette, TextOnBlackKeepsTheDaysOrderOfBrightness) {
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) {
      if (pc_luminance(a) >= pc_luminance(b)) continue;
      EXPECT_LE(night_text_colour[static_cast<std::size_t>(a)], night_text_colour[static_cast<std::size_t>(b)])
          << a << " is darker than " << b << " by day";
    }
  }
  // Black stays black, white is the brightest red, and the plain text, the
  // hints and the dimmed fields (white, light grey) differ.
  EXPECT_EQ(night_text_colour[0], night_black);
  EXPECT_EQ(night_text_colour[15], 196);
  EXPECT_NE(night_text_colour[15], night_text_colour[7]);
}

// The pairs of text and background colours that the screens put side by
// side, and must stay distinct: white text against the light grey hints and
// dimmed fields, the menu's and the settings' highlight bar (black on light
// grey), the search form's brown focus and the red messages against ordinary
// text, and the exit question's magenta button on its red box.
TEST(NightPalette, TheScreensHighlightsFocusDimmedFieldsAndMessagesStayDistinct) {
  struct Pair {
    const char* what;
    int text_a, background_a, text_b, background_b;
  } pairs[] = {
      {"hint or dimmed field", 7, 0, 15, 0}, {"highlight bar", 0, 7, 15, 0},  {"form focus", 15, 6, 15, 0},
      {"red message", 15, 4, 15, 0},         {"chosen button", 15, 5, 15, 4},
  };
  for (ColourDepth depth : {ColourDepth::sixteen, ColourDepth::eight}) {
    for (const Pair& p : pairs) {
      NightColours a = night_colours(p.text_a, p.background_a, depth);
      NightColours b = night_colours(p.text_b, p.background_b, depth);
      EXPECT_NE(a, b) << p.what << (depth == ColourDepth::eight ? ", 8 colours" : ", 256 colours");
    }
  }
  // By day the highlight bar is black on light grey: by night its text is
  // bright on a dark red bar, not black on it.
  EXPECT_EQ(night_colours(0, 7, ColourDepth::sixteen), (NightColours{196, 88, false}));
  EXPECT_EQ(night_colours(0, 7, ColourDepth::eight), (NightColours{0, 1, false}));
}

TEST(NightPalette, CursesPairsHoldTheColoursOfEachCell) {
  EXPECT_EQ(night_depth(256, 32767), ColourDepth::sixteen);
  EXPECT_EQ(night_depth(16, 256), ColourDepth::eight) << "16 colours have no fixed reds to spare";
  EXPECT_EQ(night_depth(8, 64), ColourDepth::eight);
  EXPECT_EQ(night_depth(256, 64), ColourDepth::eight);
  EXPECT_EQ(night_depth(2, 0), ColourDepth::none);
  for (ColourDepth depth : {ColourDepth::sixteen, ColourDepth::eight}) {
    for (int text = 0; text < 16; ++text) {
      for (int background = 0; background < 8; ++background) {
        CellStyle style = night_cell_style(text, background, depth);
        NightColours c = night_colours(text, background, depth);
        ASSERT_GE(style.pair, 1) << "pair 0 is the window's background";
        ASSERT_LT(style.pair, night_pairs_used(depth));
        EXPECT_EQ(night_pair_colours(style.pair, depth), (PairColours{c.text, c.background}));
        EXPECT_EQ(style.bold, c.bold);
      }
    }
  }
  // Without colours the night is drawn as the day.
  EXPECT_EQ(night_cell_style(0, 7, ColourDepth::none), cell_style(0, 7, ColourDepth::none));
  EXPECT_EQ(palette_cell_style(15, 4, ColourDepth::sixteen, Palette::day), cell_style(15, 4, ColourDepth::sixteen));
}

TEST(NightPalette, TheLastFrameIsPrintedInTheSameReds) {
  Screen screen;
  screen.at(1, 1) = Cell{'A', 15, 0};
  screen.at(2, 1) = Cell{'b', 7, 0};
  screen.at(3, 1) = Cell{'C', 0, 7};
  screen.at(4, 1) = Cell{'D', 15, 5};
  const int tall = screen_rows + 1;
  // The blanks are printed too, in the night's black, so that no light
  // background of the terminal shows through the frame.
  const std::string blanks(76, ' ');
  std::string deep = final_frame_text(screen, ColourDepth::sixteen, tall, Palette::night);
  EXPECT_EQ(deep.substr(0, deep.find('\n')),
            "\x1b[38;5;196;48;5;16mA\x1b[38;5;124mb\x1b[38;5;196;48;5;88mCD\x1b[48;5;16m" + blanks + "\x1b[0m");
  std::string eight = final_frame_text(screen, ColourDepth::eight, tall, Palette::night);
  EXPECT_EQ(eight.substr(0, eight.find('\n')),
            "\x1b[1;31;40mA\x1b[22mb\x1b[30;41mC\x1b[1;31;40mD" + blanks + "\x1b[0m");
  const std::size_t row_2 = deep.find('\n') + 1;
  EXPECT_EQ(deep.substr(row_2, deep.find('\n', row_2) - row_2),
            "\x1b[38;5;196;48;5;16m" + std::string(80, ' ') + "\x1b[0m");
}

}  // namespace
}  // namespace tarel
