#include "terminal/night_palette.h"

// curses last: its macros (erase, clear, move, ...) must not touch the rest.
#include <curses.h>

namespace tarel {

ColourDepth start_night_colours() {
  const ColourDepth depth = night_depth(COLORS, COLOR_PAIRS);
  if (depth == ColourDepth::none) return depth;
  for (int pair = 1; pair < night_pairs_used(depth); ++pair) {
    PairColours c = night_pair_colours(pair, depth);
    init_pair(static_cast<short>(pair), static_cast<short>(c.text), static_cast<short>(c.background));
  }
  // Only the pair: curses adds the background's attributes, bold among
  // them, to every cell it draws.
  bkgd(static_cast<chtype>(' ') | COLOR_PAIR(night_cell_style(15, 0, depth).pair));
  return depth;
}

}  // namespace tarel
