// The notice that stands in the screen's place while the terminal is smaller
// than the 80 x 25 cells the screens need: how large it is, how large it must
// be, and how to get there (many emulators, xterm among them, open at 80 x 24
// and ignore the program's request to grow).
#pragma once

#include <string>
#include <vector>

namespace tarel {

// The notice for a terminal of columns x rows, its lines broken between words
// so that none is wider than the terminal (a word wider than that is cut).
std::vector<std::wstring> size_notice(int columns, int rows);

}  // namespace tarel
