// A directory of the fuzz target's own, for the files that one run gives the
// program to read (doubles.dat, settings.cfg) and those it writes: the tests'
// temporary directory, made on first use and removed when the target ends.
#pragma once

#include <string>

#include "support/scripted_run.h"

namespace tarel::fuzzing {

inline const testing::TempDir& scratch() {
  static const testing::TempDir dir;
  return dir;
}

// The whole file, or nothing when it does not exist.
inline std::string scratch_file(const std::string& name) {
  return scratch().has_file(name) ? scratch().read_file(name) : std::string();
}

}  // namespace tarel::fuzzing
