// The 80 x 25 text screen as the program sees it: cells of code page 852 codes
// with a text colour (0..15) and a background colour (0..7), and one cursor.
#pragma once

#include <array>
#include <cstdint>

namespace tarel {

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t text_colour = 15;
  std::uint8_t background = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
  // cells[row - 1][column - 1]
  std::array<std::array<Cell, screen_columns>, screen_rows> cells{};
  int cursor_column = 1;  // 1..80
  int cursor_row = 1;     // 1..25
  bool pointer_visible = false;

  Cell& at(int column, int row) {
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  const Cell& at(int column, int row) const {
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
};

}  // namespace tarel
