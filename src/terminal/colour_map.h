// How the PC's 16 text colours and 8 backgrounds become terminal colours.
//
// A terminal of 256 colours draws the PC's colours themselves: each one as the
// entry of the palette's fixed part (the colour cube 16..231 and the grey ramp
// 232..255, whose colours no theme changes) nearest to it, by the distance of
// their red, green and blue in sRGB, so that brown (#AA5500) is 130 (#AF5F00)
// and not the terminal's own colour 3, which xterm and most emulators show as
// a dull yellow (#CDCD00) that white text can hardly be read on. Otherwise,
// or when the user keeps the terminal's own palette (Palette::terminal), the
// PC's colours are the terminal's sixteen: the PC numbers them blue 1, red 4;
// the terminal (curses and the SGR codes alike) numbers them red 1, blue 4,
// so every colour goes through terminal_colour. A terminal with 16 colours or
// more gets one curses pair for each of the 128 PC combinations, in either
// palette. One with only 8 colours and 64 pairs (the Linux
// console, screen) gets the 64 base combinations, and a bright text colour
// becomes its base colour in bold, which those terminals show bright; pair 0
// then stands for black on black, which needs curses' default colours set to
// black on black. A terminal without colours shows bright text in bold and
// any coloured background in reverse video, so bars and dialogs still stand
// out; magenta, which the program uses only for the chosen button of the exit
// question, on the question's red bar, shows in normal video instead, so that
// the chosen button stands out of the bar as a gap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarel {

// How the screen's colours are drawn: by day in the PC's own colours where
// the terminal can show them, by day in the terminal's own sixteen colours
// (whatever its theme makes of them), or by night in reds (night_palette.h).
enum class Palette : std::uint8_t { day, terminal, night };

// The colours a terminal is drawn in: the PC's as 256-colour palette entries,
// the terminal's sixteen, eight with bold for the bright ones, or none.
enum class ColourDepth : std::uint8_t { sixteen, eight, none, palette_256 };

// Terminal colour number (ANSI order) of PC colour 0..15.
inline constexpr std::array<int, 16> terminal_colour = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The 256-colour palette entry nearest to PC colour 0..15: black #000000 16,
// blue #0000AA 19, green #00AA00 34, cyan #00AAAA 37, red #AA0000 124,
// magenta #AA00AA 127, brown #AA5500 130, light grey #AAAAAA 248, dark grey
// #555555 240, light blue #5555FF 63, light green #55FF55 83, light cyan
// #55FFFF 87, light red #FF5555 203, light magenta #FF55FF 207, yellow
// #FFFF55 227, white #FFFFFF 231.
inline constexpr std::array<int, 16> pc_palette_entry = {16,  19, 34, 37, 124, 127, 130, 248,
                                                         240, 63, 83, 87, 203, 207, 227, 231};

// The depth the day is drawn at on a terminal of `colours` colours and
// `pairs` colour pairs.
constexpr ColourDepth day_depth(int colours, int pairs, Palette palette) {
  if (palette == Palette::day && colours >= 256 && pairs >= 129) return ColourDepth::palette_256;
  if (colours >= 16 && pairs >= 129) return ColourDepth::sixteen;
  if (colours >= 8 && pairs >= 64) return ColourDepth::eight;
  return ColourDepth::none;
}

// Whether a cell with this background shows in reverse video on a terminal
// without colours.
constexpr bool reverse_without_colours(int background) {
  background &= 7;
  constexpr int magenta = 5;
  return background != 0 && background != magenta;
}

struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of a cell with PC text colour text (0..15) and background 0..7.
constexpr CellStyle cell_style(int text, int background, ColourDepth depth) {
  text &= 15;
  background &= 7;
  switch (depth) {
    case ColourDepth::palette_256:
    case ColourDepth::sixteen:
      return {1 + background * 16 + text, false, false};
    case ColourDepth::eight:
      return {background * 8 + (text & 7), text >= 8, false};
    case ColourDepth::none:
      break;
  }
  return {0, text >= 8, reverse_without_colours(background)};
}

// The number of pairs a depth uses, counting pair 0, and the terminal colours
// of each: text colour and background.
constexpr int pairs_used(ColourDepth depth) {
  if (depth == ColourDepth::sixteen || depth == ColourDepth::palette_256) return 129;
  return depth == ColourDepth::eight ? 64 : 1;
}
struct PairColours {
  int text = 7;
  int background = 0;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};
constexpr PairColours pair_colours(int pair, ColourDepth depth) {
  if ((depth == ColourDepth::sixteen || depth == ColourDepth::palette_256) && pair >= 1) {
    const auto& colour = depth == ColourDepth::palette_256 ? pc_palette_entry : terminal_colour;
    return {colour[static_cast<std::size_t>((pair - 1) % 16)], colour[static_cast<std::size_t>((pair - 1) / 16)]};
  }
  if (depth == ColourDepth::eight)
    return {terminal_colour[static_cast<std::size_t>(pair % 8)], terminal_colour[static_cast<std::size_t>(pair / 8)]};
  return {};
}

}  // namespace tarel
