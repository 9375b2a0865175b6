// How the focus of the search form moves: by the arrow keys, and to the field
// under the mouse pointer. While "Aktualnie widoczne" is off, the site, time,
// date and clock fields of column 1 cannot be reached either way.
#pragma once

#include <cstdint>
#include <optional>

#include "search/form/form_fields.h"

namespace tarel {

class Console;

// The focus after the key (72 Up, 80 Down, 75 Left, 77 Right; the capital
// letters H, P, K and M have the same codes). Any other key, and any move off
// the grid, leaves the focus where it is; nothing wraps around.
FormFocus move_focus(FormFocus focus, std::uint8_t key, bool visible_now);

// The field whose mouse region holds the cell, if any.
std::optional<FormFocus> field_at_cell(int column, int row, bool visible_now);
// The field under the pointer as last sampled, if any.
std::optional<FormFocus> field_under_pointer(const Console& console, bool visible_now);

}  // namespace tarel
