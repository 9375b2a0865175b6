// Replacing a file whole: the new content in a temporary file beside it that
// takes the file's name once it is complete and on disk, or, where the
// directory takes no new file, the file written in place with its old bytes
// kept to put back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "console/checked_file.h"
#include "console/error_numbers.h"
#include "console/posix_file.h"

namespace tarel {

namespace {

bool write_whole(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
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

}  // namespace

std::filesystem::path CheckedFile::replacement_target() const {
  // As the system follows links: each relative link from the directory that
  // holds it, at most 40 of them (beyond that the open reports the loop).
  std::filesystem::path file = path();
  std::error_code ec;
  for (int links = 0; links < 40 && std::filesystem::is_symlink(file, ec); ++links) {
    std::filesystem::path next = std::filesystem::read_symlink(file, ec);
    if (ec) break;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return file;
}

int CheckedFile::create_temporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  // A hidden name beside the target, so that the rename stays within one
  // directory (and one file system). O_EXCL never takes over an existing
  // file; mode 0666 lets the umask decide, as for any newly created file.
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::minstd_rand pick(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(1, '.');
    name += target.filename().string();
    name += '.';
    for (int k = 0; k < 6; ++k) name += letters[pick() % (sizeof letters - 1)];
    temporary = target.parent_path() / name;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0) temporary.clear();
      return fd;
    }
  }
  temporary.clear();
  errno = EEXIST;
  return -1;
}

void CheckedFile::abandon() {
  if (!temporary_.empty()) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  if (writing_in_place_) {
    // Best effort: the failure being reported matters more than one here.
    if (has_old_bytes_ && ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0 &&
        write_whole(fd_, old_bytes_.data(), old_bytes_.size()))
      ::fsync(fd_);
    ::close(fd_);
    fd_ = -1;
    writing_in_place_ = false;
  }
  old_bytes_.clear();
  has_old_bytes_ = false;
  console_.release(*this);
}

void CheckedFile::check_replaceable() {
  fail_if_planned(FileOp::open);
  target_ = replacement_target();
  in_place_ = false;
  // Opening without O_CREAT or O_TRUNC changes nothing.
  bool exists = false;
  int fd = ::open(target_.c_str(), O_WRONLY | posix_file::open_flags);
  if (fd >= 0) {
    const bool regular = posix_file::is_regular_file(fd);
    ::close(fd);
    if (!regular) fail(FileOp::open, posix_file::not_a_regular_file);
    exists = true;
  } else if (errno != ENOENT) {
    fail(FileOp::open, error_number_for(errno, FileOp::open));
  }
  std::filesystem::path probe;
  fd = create_temporary(target_, probe);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return;
  }
  // The directory takes no new file; a file that is there and writable can
  // still be written in place.
  if (!exists) fail(FileOp::open, error_number_for(errno, FileOp::open));
  in_place_ = true;
}

void CheckedFile::begin_replacement() {
  fail_if_planned(FileOp::open);
  if (target_.empty()) target_ = replacement_target();
  reads_ahead_ = false;
  if (in_place_) return begin_in_place();
  int fd = create_temporary(target_, temporary_);
  if (fd < 0) fail(FileOp::open, error_number_for(errno, FileOp::open));
  fd_ = fd;
  console_.hold(*this);
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
}

void CheckedFile::begin_in_place() {
  // Read and write, so that the old bytes can be kept; a file that is
  // writable but not readable is written all the same.
  int fd = ::open(target_.c_str(), O_RDWR | posix_file::open_flags);
  const bool readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(target_.c_str(), O_WRONLY | posix_file::open_flags);
  if (fd < 0) fail(FileOp::open, error_number_for(errno, FileOp::open));
  fd_ = fd;
  if (!posix_file::is_regular_file(fd_)) fail(FileOp::open, posix_file::not_a_regular_file);
  posix_file::make_blocking(fd_);
  has_old_bytes_ = readable && read_whole(fd_, old_bytes_);
  if (!has_old_bytes_) old_bytes_.clear();
  writing_in_place_ = true;
  console_.hold(*this);
  if (::ftruncate(fd_, 0) < 0 || ::lseek(fd_, 0, SEEK_SET) < 0)
    fail(FileOp::write, error_number_for(errno, FileOp::write));
}

void CheckedFile::commit_replacement() {
  fail_if_planned(FileOp::close);
  // On disk before it takes the name: a crash right after the rename must
  // not leave an empty list where the old one was.
  if (::fsync(fd_) < 0) fail(FileOp::close, error_number_for(errno, FileOp::write));
  if (writing_in_place_) {
    // Whole on disk: nothing left to put back.
    writing_in_place_ = false;
    old_bytes_.clear();
    console_.release(*this);
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) < 0) fail(FileOp::close, error_number_for(errno, FileOp::write));
  if (temporary_.empty()) return;
  fail_if_planned(FileOp::rename);
  if (::rename(temporary_.c_str(), target_.c_str()) < 0) fail(FileOp::rename, error_number_for(errno, FileOp::rename));
  temporary_.clear();
  console_.release(*this);
}

}  // namespace tarel
