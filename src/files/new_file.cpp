#include "files/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>  // renameat2
#include <cstring>
#include <random>
#include <string>

#include "files/held_signals.h"

namespace tarel {

namespace {

// The hidden names of the new files under way, in static storage for a
// signal handler: a name is written whole before its slot is marked taken,
// and signals are held while a hidden name is made and recorded or moved
// and forgotten, so that no hidden name is ever on disk unrecorded.
struct HiddenNames {
  static constexpr int slots = 8;
  volatile std::sig_atomic_t taken[slots] = {};
  char path[slots][PATH_MAX] = {};
};
HiddenNames hidden_names;

// The slot now holding the name, or -1 when none is free (or the name is too
// long for one): such a name is left to abandon().
int record_hidden_name(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int k = 0; k < HiddenNames::slots; ++k) {
    if (hidden_names.taken[k]) continue;
    std::memcpy(hidden_names.path[k], name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    hidden_names.taken[k] = 1;
    return k;
  }
  return -1;
}

void forget_hidden_name(int& slot) {
  if (slot >= 0) hidden_names.taken[slot] = 0;
  slot = -1;
}

// A hidden name beside the target, so that the rename stays within one
// directory (and one file system).
std::filesystem::path hidden_name_for(const std::filesystem::path& target) {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::minstd_rand pick(std::random_device{}());
  std::string name(1, '.');
  name += target.filename().string();
  name += '.';
  for (int k = 0; k < 6; ++k) name += letters[pick() % (sizeof letters - 1)];
  return target.parent_path() / name;
}

// The hidden name takes the target's place only if no entry has that name.
// renameat2 does so in one step; where the file system cannot, a hard link
// does the same (and fails likewise on an existing name).
bool rename_unless_taken(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::filesystem::path directory_of(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  return dir.empty() ? "." : dir;
}

std::filesystem::path link_target(const std::filesystem::path& path) {
  // Each relative link from the directory that holds it, at most 40 of them
  // (beyond that the open reports the loop).
  std::filesystem::path file = path;
  std::error_code ec;
  for (int links = 0; links < 40 && std::filesystem::is_symlink(file, ec); ++links) {
    std::filesystem::path next = std::filesystem::read_symlink(file, ec);
    if (ec) break;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return file;
}

bool NewFile::create(const std::filesystem::path& target) {
  abandon();
  target_ = target;
  struct stat old {};
  target_existed_ = ::lstat(target_.c_str(), &old) == 0;
  // Unnamed where the file system has O_TMPFILE; giving it a name needs
  // /proc. Whatever kept the unnamed file from being made, the named one
  // tells whether the directory takes a file at all. O_EXCL never takes over
  // an existing file; mode 0666 lets the umask decide, as for any newly
  // created file.
  if (::access("/proc/self/fd", X_OK) == 0)
    fd_ = ::open(directory_of(target_).c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
  unnamed_ = fd_ >= 0;
  for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
    const std::filesystem::path name = hidden_name_for(target_);
    HeldSignals held;
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      hidden_ = name;
      slot_ = record_hidden_name(hidden_.string());
    } else if (errno != EEXIST) {
      return false;
    }
  }
  if (fd_ < 0) return false;
  // The target's links are already followed (link_target), so what lstat
  // saw is the file whose permission bits the new one takes.
  if (target_existed_ && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
  return true;
}

bool NewFile::sync() { return ::fsync(fd_) == 0; }

bool NewFile::link(NameRule rule) {
  if (!unnamed_) return true;
  // Straight to the name where there is no file yet (nothing to remove, even
  // in an append-only directory); else to a hidden name that then takes the
  // file's place.
  const std::string proc_path = "/proc/self/fd/" + std::to_string(fd_);
  if (rule == NameRule::new_name || !target_existed_) {
    if (::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      unnamed_ = false;
      return true;
    }
    if (rule == NameRule::new_name) return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = hidden_name_for(target_);
    HeldSignals held;
    if (::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      hidden_ = name;
      slot_ = record_hidden_name(hidden_.string());
      unnamed_ = false;
      return true;
    }
    if (errno != EEXIST) break;
  }
  return false;
}

bool NewFile::close() {
  const int fd = fd_;
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

bool NewFile::move_into_place(NameRule rule) {
  if (hidden_.empty()) return true;
  HeldSignals held;
  const bool moved = rule == NameRule::replace ? ::rename(hidden_.c_str(), target_.c_str()) == 0
                                               : rename_unless_taken(hidden_, target_);
  if (!moved) return false;
  forget_hidden_name(slot_);
  hidden_.clear();
  return true;
}

bool NewFile::sync_directory() { return sync_directory_of(target_); }

bool NewFile::commit(NameRule rule) {
  return sync() && link(rule) && close() && move_into_place(rule) && sync_directory();
}

void NewFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  unnamed_ = false;  // never linked in: closing it left nothing behind
  if (!hidden_.empty()) {
    // The handler's record stays until the name is gone, so that a signal in
    // the middle removes it again.
    ::unlink(hidden_.c_str());
    forget_hidden_name(slot_);
    hidden_.clear();
  }
}

bool sync_directory_of(const std::filesystem::path& file) {
  int fd = ::open(directory_of(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;                                  // a directory that cannot be read cannot be synced by us
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system without it
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

void remove_new_files_from_signal_handler() {
  for (int k = 0; k < HiddenNames::slots; ++k) {
    if (!hidden_names.taken[k]) continue;
    ::unlink(hidden_names.path[k]);
    hidden_names.taken[k] = 0;
  }
}

}  // namespace tarel
