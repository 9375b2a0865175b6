// A fresh program in a fresh temporary directory, driven by a scripted
// terminal: the common ground of the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/program.h"
#include "support/screen_text.h"
#include "support/scripted_run.h"
#include "support/scripted_terminal.h"

namespace tarel::testing {

// The directory, the terminal (a ScriptedTerminal or one made from it) and
// the program on them, with the screen as the program holds it.
template <class TerminalType>
struct ProgramSetupOn {
  TempDir dir;
  TerminalType terminal;
  Program program{terminal, dir.path()};

  const Screen& screen() const { return program.console.screen(); }
  std::string row(int r) const { return row_text(screen(), r); }
  std::string cells(int first, int last, int r) const { return cells_text(screen(), first, last, r); }
};

using ProgramSetup = ProgramSetupOn<ScriptedTerminal>;

// The same as a GoogleTest fixture.
struct ProgramTest : ::testing::Test, ProgramSetup {};

}  // namespace tarel::testing
