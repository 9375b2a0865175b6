// How the PC's 16 text colours and 8 backgrounds become terminal colours.
//
// The PC numbers its colours blue 1, red 4; the terminal (curses and the SGR
// codes alike) numbers them red 1, blue 4, so every colour goes through
// terminal_colour. A terminal with 16 colours gets one curses pair for each of
// the 128 PC combinations. One with only 8 colours and 64 pairs (the Linux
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

enum class ColourDepth : std::uint8_t { sixteen, eight, none };

// Terminal colour number (ANSI order) of PC colour 0..15.
inline constexpr std::array<int, 16> terminal_colour = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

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
  return depth == ColourDepth::sixteen ? 129 : depth == ColourDepth::eight ? 64 : 1;
}
struct PairColours {
  int text = 7;
  int background = 0;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};
constexpr PairColours pair_colours(int pair, ColourDepth depth) {
  if (depth == ColourDepth::sixteen && pair >= 1)
    return {terminal_colour[static_cast<std::size_t>((pair - 1) % 16)],
            terminal_colour[static_cast<std::size_t>((pair - 1) / 16)]};
  if (depth == ColourDepth::eight)
    return {terminal_colour[static_cast<std::size_t>(pair % 8)], terminal_colour[static_cast<std::size_t>(pair / 8)]};
  return {};
}

}  // namespace tarel
