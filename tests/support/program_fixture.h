// A fresh program in a fresh temporary directory, driven by a scripted
// terminal: the common ground of the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace tarel {
struct Program;
}

namespace tarel::testing {

// A temporary directory removed again when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write_file(const std::string& name, const std::vector<unsigned char>& bytes) const;
  void write_file(const std::string& name, const std::string& bytes) const;
  std::string read_file(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// How a run of some code through the scripted terminal ended.
struct RunOutcome {
  enum class How { returned, ended, script_exhausted } how = How::returned;
  int status = -1;  // when ended
};

// Runs body, catching the end of the program and the end of the script.
RunOutcome run_scripted(const std::function<void()>& body);

}  // namespace tarel::testing
