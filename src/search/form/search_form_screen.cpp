#include "search/form/search_form_screen.h"

#include <array>

#include "console/colours.h"

namespace tarel {

namespace {

// The empty frame, columns 1 to 79 of each row; column 80 is never written.
constexpr std::array<std::string_view, 25> frame = {
    "┌──────────────────────────┬─────────────────────────────────┬────────────────┐"_cp,
    "│  ┌─┐                     │                                 │ Gwiazdozbiór   │"_cp,
    "│  │ │ Aktualnie widoczne  │ Minimalna jasnosc:              │  ┌──────────┐  │"_cp,
    "│  └─┘                     │                       ┌────┐    │  │Wszystkie │  │"_cp,
    "│ Miejsce obserwacji       │  składnika pierwszego │    │mag │  └──────────┘  │"_cp,
    "│                          │                       └────┘    │                │"_cp,
    "│  ┌──┐  ┌──┐  ┌──┐   ┌─┐  │                       ┌────┐    │ Sortuj według  │"_cp,
    "│  │  │o │  │` │  │\"  │ │  │  składnika drugiego   │    │mag │  ┌───────────┐ │"_cp,
    "│  └──┘  └──┘  └──┘   └─┘  │                       └────┘    │  │Konstelacja│ │"_cp,
    "│                          │                       ┌────┐    │  └───────────┘ │"_cp,
    "│  ┌──┐  ┌──┐  ┌──┐   ┌─┐  │ Maksymalna separacja  │    │\"   │                │"_cp,
    "│  │  │o │  │` │  │\"  │ │  │                       └────┘    ├────────────────┤"_cp,
    "│  └──┘  └──┘  └──┘   └─┘  │                       ┌────┐    │    Wyświetl    │"_cp,
    "│  Czas                    │ Minimalna apertura    │    │mm  │ kąt pozycyjny  │"_cp,
    "│   ┌──┐  ┌──┐  ┌──┐  ┌─┐  │                       └────┘    │      ┌─┐       │"_cp,
    "│   │  │h │  │m │  │s │ │  ├─────────────────────┬▄▄▄▄▄▄▄▄▄▄▄┤      │ │       │"_cp,
    "│   └──┘  └──┘  └──┘  └─┘  │ Gwiazda:            │███████████│      └─┘       │"_cp,
    "│   ┌──┐ ┌──┐ ┌────┐       │                 ┌─┐ ├▀▀▀▀▀▀▀▀▀▀▀┴────────────────│"_cp,
    "│   │  │-│  │-│    │       │ Kolorowa        │ │ │                            │"_cp,
    "│   └──┘ └──┘ └────┘       │                 ├─┤ │      ┌─────────────┐       │"_cp,
    "│    ┌─────────────┐       │ Wielokrotna     │ │ │      │  Wyszukaj   │       │"_cp,
    "│    │Aktualny czas│       │                 ├─┤ │      └─────────────┘       │"_cp,
    "│    └─────────────┘       │ Do testów       │ │ │                            │"_cp,
    "│                          │                 └─┘ │                            │"_cp,
    "└──────────────────────────┴─────────────────────┴────────────────────────────┘"_cp,
};

struct Strip {
  int row;
  int first_column;
  int last_column;
};

// The site, time, date and clock parts of column 1, light grey while the
// visibility switch is off (those fields mean nothing then).
constexpr std::array<Strip, 17> dimmed_strips = {{
    {5, 3, 20},  // "Miejsce obserwacji"
    {7, 3, 25},
    {8, 3, 25},
    {9, 3, 25},  // latitude boxes
    {11, 3, 25},
    {12, 3, 25},
    {13, 3, 25},  // longitude boxes
    {14, 3, 8},   // " Czas "
    {15, 4, 25},
    {16, 4, 25},
    {17, 4, 25},  // time boxes
    {18, 4, 23},
    {19, 4, 23},
    {20, 4, 23},  // date boxes
    {21, 5, 21},
    {22, 5, 21},
    {23, 5, 21},  // the "Aktualny czas" button
}};

struct Highlight {
  FormFocus focus;
  Strip strip;
};

constexpr std::array<Highlight, 19> highlight_strips = {{
    {{1, 1}, {3, 4, 25}},   {{1, 2}, {8, 4, 25}},   {{1, 3}, {12, 4, 25}},  {{1, 4}, {16, 5, 25}},
    {{1, 5}, {19, 5, 20}},  {{1, 6}, {22, 6, 20}},  {{2, 1}, {5, 31, 60}},  {{2, 2}, {8, 31, 60}},
    {{2, 3}, {11, 30, 59}}, {{2, 4}, {14, 30, 59}}, {{2, 5}, {19, 30, 48}}, {{2, 6}, {21, 30, 48}},
    {{2, 7}, {23, 30, 48}}, {{3, 1}, {4, 65, 76}},  {{3, 2}, {9, 65, 77}},  {{3, 3}, {13, 67, 74}},
    {{3, 3}, {14, 64, 76}}, {{3, 3}, {16, 69, 71}}, {{3, 4}, {21, 57, 71}},
}};

const Strip* dimmed_strip_of(int row) {
  for (const Strip& s : dimmed_strips)
    if (s.row == row) return &s;
  return nullptr;
}

void write_frame_row(Console& console, int row, bool dimmed) {
  std::string_view text = frame[static_cast<std::size_t>(row - 1)];
  const Strip* dim = dimmed ? dimmed_strip_of(row) : nullptr;
  if (!dim) {
    console.write_text(text);
  } else {
    console.write_text(form_frame_cells(row, 1, dim->first_column - 1));
    console.set_text_colour(light_grey);
    console.write_text(form_frame_cells(row, dim->first_column, dim->last_column));
    console.set_text_colour(white);
    console.write_text(form_frame_cells(row, dim->last_column + 1, screen_columns - 1));
  }
  if (row < screen_rows) console.write_line();  // the last row keeps the screen from scrolling
}

void write_highlight(Console& console, FormFocus focus) {
  console.set_text_colour(white);
  console.set_background_colour(brown);
  for (const Highlight& h : highlight_strips) {
    if (h.focus != focus) continue;
    console.move_cursor(h.strip.first_column, h.strip.row);
    console.write_text(form_frame_cells(h.strip.row, h.strip.first_column, h.strip.last_column));
  }
  console.set_background_colour(black);
}

char switch_mark(std::uint8_t value) { return value != 0 ? 'X' : ' '; }

template <class Item>
void write_at(Console& console, int column, int row, const Item& item) {
  console.move_cursor(column, row);
  console.write_text(item);
}

void write_values(Console& console, const SearchCriteria& c) {
  console.set_text_colour(white);
  console.set_background_colour(black);
  write_at(console, 5, 3, switch_mark(c.visible_now));
  write_at(console, 24, 8, c.lat_north != 0 ? 'N' : 'S');
  write_at(console, 5, 8, c.lat_deg);
  write_at(console, 11, 8, c.lat_min);
  write_at(console, 17, 8, c.lat_sec);
  write_at(console, 24, 12, c.lon_east != 0 ? 'E' : 'W');
  write_at(console, 5, 12, c.lon_deg);
  write_at(console, 11, 12, c.lon_min);
  write_at(console, 17, 12, c.lon_sec);
  write_at(console, 6, 16, c.obs_hour);
  write_at(console, 12, 16, c.obs_minute);
  write_at(console, 18, 16, c.obs_second);
  write_at(console, 24, 16, c.summer_time != 0 ? 'L' : 'Z');
  write_at(console, 6, 19, c.obs_day);
  write_at(console, 11, 19, c.obs_month);
  write_at(console, 16, 19, c.obs_year);
  write_at(console, 53, 5, c.mag1_limit);
  write_at(console, 53, 8, c.mag2_limit);
  write_at(console, 53, 11, c.max_separation);
  write_at(console, 53, 14, c.min_aperture);
  write_at(console, 47, 19, switch_mark(c.want_colourful));
  write_at(console, 47, 21, switch_mark(c.want_multiple));
  write_at(console, 47, 23, switch_mark(c.want_test_pair));
  write_at(console, 66, 4, "         "_cp);
  write_at(console, 66, 4, constellation_name(c.constellation_index));
  write_at(console, 66, 9, sort_label(c.sort_code));
  write_at(console, 70, 16, switch_mark(c.show_position_angle));
}

}  // namespace

std::string_view form_frame_cells(int row, int first_column, int last_column) {
  std::string_view text = frame[static_cast<std::size_t>(row - 1)];
  if (last_column < first_column) return {};
  return text.substr(static_cast<std::size_t>(first_column - 1),
                     static_cast<std::size_t>(last_column - first_column + 1));
}

void draw_search_form(Console& console, const SearchCriteria& criteria, FormFocus focus) {
  console.hide_pointer();
  console.set_text_colour(white);
  console.set_background_colour(black);
  console.clear_screen();
  for (int row = 1; row <= screen_rows; ++row) write_frame_row(console, row, criteria.visible_now == 0);
  write_highlight(console, focus);
  write_values(console, criteria);
  console.move_cursor(1, 1);
  console.show_pointer();
}

}  // namespace tarel
