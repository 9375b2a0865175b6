// Tarel: browses and searches a catalogue of double stars. It takes no
// arguments; its files are in the current directory.
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/program.h"
#include "app/program_start.h"
#include "terminal/ncurses_terminal.h"

int main() {
  // A write past the file-size limit (ulimit -f) then fails as a full disk
  // does, with its runtime error, instead of killing the program with the
  // terminal left raw and a half-written file behind.
  std::signal(SIGXFSZ, SIG_IGN);
  tarel::NcursesTerminal terminal;
  try {
    auto program = std::make_unique<tarel::Program>(terminal, ".");
    tarel::run_program(*program);
  } catch (const std::exception& e) {
    // Nothing the program does throws; should the library run out of memory,
    // the terminal is given back before the message.
    terminal.restore();
    std::fprintf(stderr, "tarel: %s\n", e.what());
    return 1;
  }
}
