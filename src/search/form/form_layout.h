// Where the search form shows its values, which the form screen writes and
// the editors enter in place: columns and rows of the screen.
#pragma once

#include <array>

namespace tarel::form_layout {

// The site and time lines: three number boxes and a letter box (N/S, E/W,
// L/Z) on one row.
struct NumberLine {
  int row;
  std::array<int, 3> box_columns;
};
inline constexpr NumberLine latitude_line{8, {5, 11, 17}};
inline constexpr NumberLine longitude_line{12, {5, 11, 17}};
inline constexpr NumberLine time_line{16, {6, 12, 18}};
// Day, month and year.
inline constexpr NumberLine date_line{19, {6, 11, 16}};
inline constexpr int letter_column = 24;

// The four limits, each in a box of column 2.
inline constexpr int limit_column = 53;
inline constexpr int mag1_row = 5;
inline constexpr int mag2_row = 8;
inline constexpr int separation_row = 11;
inline constexpr int aperture_row = 14;

// The constellation and the sort code, each in a box of column 3.
inline constexpr int choice_column = 66;
inline constexpr int constellation_row = 4;
inline constexpr int sort_row = 9;

// The switches' X marks.
inline constexpr int visible_now_column = 5, visible_now_row = 3;
inline constexpr int attribute_column = 47;
inline constexpr int colourful_row = 19, multiple_row = 21, test_pair_row = 23;
inline constexpr int position_angle_column = 70, position_angle_row = 16;

// The editors' red message, over the middle of the form: its two rows.
inline constexpr int message_column = 30;
inline constexpr int message_row = 13;
inline constexpr int hint_row = 14;

}  // namespace tarel::form_layout
