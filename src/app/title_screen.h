// The title screen shown once at start: the banner and a small double star,
// for about three seconds or until Enter, Esc or Space.
#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace tarel {

void title_screen(Console& console);

// Rows 1 to 24 as the title screen writes them: 79 code page 852 characters
// each, every one followed by a line break, so that nothing wraps and the
// cursor ends in column 1 of row 25 without scrolling.
std::array<std::string, 24> title_rows();
}  // namespace tarel
