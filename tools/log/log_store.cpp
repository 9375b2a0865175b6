#include "tools/log/log_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "files/new_file.h"
#include "files/output_file.h"
#include "log/oal_writer.h"
#include "log/pairs/log_file.h"
#include "messages/system_reason.h"
#include "messages/translation.h"
#include "working/working_files.h"

namespace tarel::log_tool {

namespace {

FileProblem system_problem(int error) { return {FileProblem::Kind::system, error, 0, 0}; }

// The lock file, opened without following a link and without waiting on
// what is no file: for writing where it may be, else for reading, which
// flock takes as well.
int open_lock_file(const std::filesystem::path& path) {
  constexpr int flags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | flags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -2;
  }
  return fd;
}

}  // namespace

std::filesystem::path LogLock::path_for(const std::filesystem::path& log) {
  const std::filesystem::path file = link_target(log);
  // Built piece by piece: GCC 12 at -O3 takes "." + a temporary for an
  // overlapping copy (-Wrestrict).
  std::string name = ".";
  name += file.filename().string();
  name += ".lock";
  return file.parent_path() / name;
}

Result<LogLock, StoreProblem> LogLock::take(const std::filesystem::path& log, std::chrono::milliseconds patience) {
  const std::filesystem::path path = path_for(log);
  const int fd = open_lock_file(path);
  if (fd == -2) return Refusal{StoreProblem{file_fault(path.string(), {FileProblem::Kind::not_a_file, 0, 0, 0})}};
  if (fd < 0) return Refusal{StoreProblem{file_fault(path.string(), system_problem(errno))}};
  LogLock lock(fd);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK)
      return Refusal{StoreProblem{fill(tr("nie można zablokować {}: {}"), {path.string(), system_reason(errno)})}};
    if (std::chrono::steady_clock::now() >= deadline)
      return Refusal{
          StoreProblem{fill(tr("dziennik zmienia inny proces (blokada {}); spróbuj za chwilę"), {path.string()})}};
    std::this_thread::sleep_for(std::chrono::milliseconds{10});
  }
  return lock;
}

LogLock::~LogLock() {
  if (fd_ >= 0) ::close(fd_);  // which releases the lock
}

Result<observing::ObservingLog, StoreProblem> read_log_to_change(const std::filesystem::path& log,
                                                                 const std::string& shown_as) {
  auto read = observing::read_log_file(log, InputSource::found);
  if (read) return std::move(*read);
  const observing::LogFileProblem& problem = read.problem();
  if (problem.kind == observing::LogFileProblem::Kind::file) {
    if (problem.file.kind == FileProblem::Kind::system && problem.file.error == ENOENT)
      return observing::ObservingLog{};
    return Refusal{StoreProblem{file_fault(shown_as, problem.file) + tr("; nic nie zapisano")}};
  }
  return Refusal{StoreProblem{log_fault(shown_as, problem.log) + tr("; dziennika nie zmieniono")}};
}

Result<Done, StoreProblem> write_log(const std::filesystem::path& log, const std::string& shown_as,
                                     const observing::ObservingLog& content) {
  auto bytes = observing::write_observing_log(content);
  if (!bytes) {
    if (bytes.problem().kind == observing::ProblemKind::unwritable_text)
      return Refusal{
          StoreProblem{tr("tekstu ze znakiem sterującym albo spoza UTF-8 dziennik nie zapisze; nic nie zapisano"), 2}};
    return Refusal{StoreProblem{fill(tr("{}: dziennik byłby niezgodny ze schematem ({}); nic nie zapisano"),
                                     {shown_as, bytes.problem().detail})}};
  }
  auto written = write_output_file(log, *bytes, NameRule::replace);
  if (!written) return Refusal{StoreProblem{file_fault(shown_as, written.problem()) + tr("; nic nie zapisano")}};
  return Done{};
}

}  // namespace tarel::log_tool
