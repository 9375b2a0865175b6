// Replacing a file whole: the new content in a file of its own beside it
// (unnamed where the file system allows it) that takes the file's name once it
// is complete and on disk, or, where the rename would not do (the directory
// takes no new file, or the new file would lose the old one's links, owner or
// special mode bits), the file written over in place with its old bytes kept
// to put back.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "files/checked_file.h"
#include "files/error_numbers.h"
#include "files/posix_file.h"

namespace tarel {

namespace {

// The replacement in place under way, in static storage so that a signal
// handler can undo it: a file written in place with the old bytes to put back
// over what may have been written over. Changed in an order that leaves it
// right at every moment a handler may see it. (A new file's hidden name is
// recorded by the new file itself.)
struct ReplacementUnderWay {
  enum Kind : int { none, in_place };
  volatile std::sig_atomic_t kind = none;
  int fd = -1;
  const char* old_bytes = nullptr;  // nullptr: the old bytes could not be read
  std::size_t old_size = 0;
  mode_t mode = 0;  // the permission bits, set-user-ID and set-group-ID ones included
  // From the start of the file, how far it may differ from the old bytes.
  volatile std::size_t changed = 0;
};
ReplacementUnderWay under_way;

// A write or a truncation by anyone but root clears the set-user-ID and
// set-group-ID bits; the owner may set them again. For another user the
// system refuses, and the bits stay cleared, as after any write of theirs.
// Async-signal-safe.
void keep_mode(int fd, mode_t mode) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (st.st_mode & 07777) != mode) ::fchmod(fd, mode);
}

// Async-signal-safe: only pwrite, fstat, ftruncate, fchmod and fsync.
void put_old_bytes_back(const ReplacementUnderWay& r) {
  if (!r.old_bytes) return;
  // Only what was written over: the rest is as it was, and past a file-size
  // limit or on a full disk it could not be written again.
  const std::size_t changed = r.changed;
  const std::size_t restore = std::min(changed, r.old_size);
  std::size_t done = 0;
  while (done < restore) {
    ssize_t n = ::pwrite(r.fd, r.old_bytes + done, restore - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  struct stat st {};
  if (::fstat(r.fd, &st) == 0 && st.st_size != static_cast<off_t>(r.old_size)) [[maybe_unused]]
    int ignored = ::ftruncate(r.fd, static_cast<off_t>(r.old_size));
  keep_mode(r.fd, r.mode);
  ::fsync(r.fd);
}

bool read_whole(int fd, std::string& out) {
  out.clear();
  char block[16 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(block, static_cast<std::size_t>(n));
  }
}

// Whether a file renamed into the directory may take the place of `file`
// there: not in an append-only directory, nor in a sticky one for a file that
// neither it nor its directory belongs to.
bool directory_lets_rename(const std::filesystem::path& dir, const struct stat& dir_st, const struct stat& file) {
  const uid_t me = ::geteuid();
  if ((dir_st.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && dir_st.st_uid != me) return false;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  int flags = 0;
  const bool append_only = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL);
  ::close(fd);
  return !append_only;
}

// Whether a new file would be what `file` is: the one name it has, its owner
// and group, and no set-user-ID or set-group-ID bit that a new file could not
// be given.
bool new_file_keeps(const struct stat& dir_st, const struct stat& file) {
  const gid_t new_group = (dir_st.st_mode & S_ISGID) ? dir_st.st_gid : ::getegid();
  return file.st_nlink == 1 && file.st_uid == ::geteuid() && file.st_gid == new_group &&
         !(file.st_mode & (S_ISUID | S_ISGID));
}

}  // namespace

void abandon_replacement_from_signal_handler() {
  // Marked done only once it is, as abandon() does: nothing may take an undo
  // half made for one finished.
  remove_new_files_from_signal_handler();
  ReplacementUnderWay& r = under_way;
  const int kind = r.kind;
  if (kind == ReplacementUnderWay::in_place) put_old_bytes_back(r);
  r.kind = ReplacementUnderWay::none;
}

void CheckedFile::abandon() {
  if (new_file_.in_progress()) {
    fd_ = -1;  // the new file's own, which abandoning it closes
    new_file_.abandon();
  }
  if (writing_in_place_) {
    // Best effort: the failure being reported matters more than one here.
    put_old_bytes_back(under_way);
    under_way.kind = ReplacementUnderWay::none;
    ::close(fd_);
    fd_ = -1;
    writing_in_place_ = false;
  }
  under_way.kind = ReplacementUnderWay::none;
  under_way.old_bytes = nullptr;
  old_bytes_.clear();
  has_old_bytes_ = false;
  console_.release(*this);
}

void CheckedFile::check_replaceable() {
  fail_if_planned(FileOp::open);
  target_ = link_target(path());
  in_place_ = false;
  // Nothing is opened: a device or a FIFO of the name is refused as it
  // stands, and a file is looked at without being touched.
  struct stat file {};
  const bool exists = ::stat(target_.c_str(), &file) == 0;
  if (exists) {
    if (!S_ISREG(file.st_mode)) fail(FileOp::open, posix_file::not_a_regular_file);
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
      fail(FileOp::open, error_number_for(errno, FileOp::open));
  } else if (errno != ENOENT) {
    fail(FileOp::open, error_number_for(errno, FileOp::open));
  }
  const std::filesystem::path dir = directory_of(target_);
  struct stat dir_st {};
  const bool takes_files =
      ::stat(dir.c_str(), &dir_st) == 0 && ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  if (!exists) {
    if (!takes_files) fail(FileOp::open, error_number_for(errno, FileOp::open));
    return;
  }
  // The rename must be possible and must keep what the file is; else the
  // file, writable as it is, is written in place.
  in_place_ = !takes_files || !directory_lets_rename(dir, dir_st, file) || !new_file_keeps(dir_st, file);
}

void CheckedFile::begin_replacement() {
  fail_if_planned(FileOp::open);
  if (target_.empty()) target_ = link_target(path());
  reads_ahead_ = false;
  written_ = 0;
  if (in_place_) return begin_in_place();
  if (!new_file_.create(target_)) fail(FileOp::open, error_number_for(errno, FileOp::open));
  fd_ = new_file_.fd();
  console_.hold(*this);
}

void CheckedFile::begin_in_place() {
  // Read and write, so that the old bytes can be kept; a file that is
  // writable but not readable is written all the same. Nothing is cut off
  // yet: the new bytes go over the old ones, and the file takes its new
  // length only once they are all written.
  int fd = ::open(target_.c_str(), O_RDWR | posix_file::open_flags);
  const bool readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(target_.c_str(), O_WRONLY | posix_file::open_flags);
  if (fd < 0) fail(FileOp::open, error_number_for(errno, FileOp::open));
  fd_ = fd;
  if (!posix_file::is_regular_file(fd_)) fail(FileOp::open, posix_file::not_a_regular_file);
  posix_file::make_blocking(fd_);
  has_old_bytes_ = readable && read_whole(fd_, old_bytes_);
  if (!has_old_bytes_) old_bytes_.clear();
  if (::lseek(fd_, 0, SEEK_SET) < 0) fail(FileOp::write, error_number_for(errno, FileOp::write));
  struct stat st {};
  if (::fstat(fd_, &st) < 0) fail(FileOp::open, error_number_for(errno, FileOp::open));
  under_way.fd = fd_;
  under_way.old_bytes = has_old_bytes_ ? old_bytes_.data() : nullptr;
  under_way.old_size = old_bytes_.size();
  under_way.mode = st.st_mode & 07777;
  under_way.changed = 0;
  under_way.kind = ReplacementUnderWay::in_place;
  writing_in_place_ = true;
  console_.hold(*this);
}

void CheckedFile::note_writing(std::size_t size) {
  // Before a write, the handler counts its whole range as written over; once
  // it returns, what it did write.
  if (writing_in_place_) under_way.changed = static_cast<std::size_t>(written_) + size;
}

void CheckedFile::note_written(std::size_t size) {
  written_ += size;
  if (writing_in_place_) under_way.changed = static_cast<std::size_t>(written_);
}

void CheckedFile::commit_replacement() {
  fail_if_planned(FileOp::close);
  if (writing_in_place_) {
    // The new length, once every new byte is in: what lay past it is gone
    // from now on, so the handler counts it as written over.
    if (static_cast<std::size_t>(written_) < old_bytes_.size()) under_way.changed = old_bytes_.size();
    if (::ftruncate(fd_, static_cast<off_t>(written_)) < 0) fail(FileOp::write, error_number_for(errno, FileOp::write));
    keep_mode(fd_, under_way.mode);
  }
  // On disk before it takes the name: a crash right after the rename must
  // not leave an empty list where the old one was.
  if (::fsync(fd_) < 0) fail(FileOp::close, error_number_for(errno, FileOp::write));
  if (writing_in_place_) {
    // Whole on disk: nothing left to put back.
    under_way.kind = ReplacementUnderWay::none;
    under_way.old_bytes = nullptr;
    writing_in_place_ = false;
    old_bytes_.clear();
    console_.release(*this);
  }
  const bool new_file = new_file_.in_progress();
  if (new_file) fail_if_planned(FileOp::rename);
  if (!new_file_.link(NameRule::replace)) fail(FileOp::rename, error_number_for(errno, FileOp::rename));
  int fd = fd_;
  fd_ = -1;
  if (new_file ? !new_file_.close() : ::close(fd) < 0) fail(FileOp::close, error_number_for(errno, FileOp::write));
  if (!new_file_.move_into_place(NameRule::replace)) fail(FileOp::rename, error_number_for(errno, FileOp::rename));
  console_.release(*this);
  // The new name on disk too, before the save is reported done.
  if (!sync_directory_of(target_)) fail(FileOp::close, error_number_for(errno, FileOp::write));
}

}  // namespace tarel
