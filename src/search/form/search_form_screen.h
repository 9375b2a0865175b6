// The search form: one full screen showing every field of the search criteria
// in the boxes of a three-column frame, the site, time and date fields dimmed
// while "Aktualnie widoczne" is off, and the focused field in white on brown.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "search/form/form_fields.h"
#include "search/search_criteria.h"

namespace tarel {

// Draws the whole form afresh from the criteria and the focus; ends white on
// black with the cursor at (1, 1) and the pointer shown.
void draw_search_form(Console& console, const SearchCriteria& criteria, FormFocus focus);

// Columns first..last of the empty frame's row, as code page 852 bytes (one
// per cell): the value boxes blank, "Wszystkie" and "Konstelacja" in the
// constellation and sort boxes. The editors redraw their boxes from it.
std::string_view form_frame_cells(int row, int first_column, int last_column);

}  // namespace tarel
