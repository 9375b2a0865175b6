#include "support/scripted_run.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/scripted_terminal.h"

namespace tarel::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarel-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write_file(const std::string& name, const std::vector<unsigned char>& bytes) const {
  write_file(name, std::string(bytes.begin(), bytes.end()));
}

void TempDir::write_file(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::string TempDir::read_file(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::has_file(const std::string& name) const {
  std::error_code ignored;
  return std::filesystem::exists(path_ / name, ignored);
}

void TempDir::remove_file(const std::string& name) const {
  std::error_code ignored;
  std::filesystem::remove(path_ / name, ignored);
}

RunOutcome run_scripted(const std::function<void()>& body) {
  try {
    body();
    return {RunOutcome::How::returned, -1};
  } catch (const ProgramEnded& e) {
    return {RunOutcome::How::ended, e.status};
  } catch (const ScriptExhausted&) {
    return {RunOutcome::How::script_exhausted, -1};
  }
}

}  // namespace tarel::testing
