#include "console/checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace tarel {

int error_number_for(int system_error, FileOp op) {
  switch (system_error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return 5;
    case EBADF:
      return 6;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    default:
      return op == FileOp::write ? 101 : op == FileOp::read ? 100 : 5;
  }
}

CheckedFile::CheckedFile(Console& console, std::filesystem::path directory, std::string name, std::uint16_t file_id)
    : console_(console), directory_(std::move(directory)), name_(std::move(name)), file_id_(file_id) {}

namespace {

// The program's number for a file that is no regular file: access denied.
constexpr int not_a_regular_file = 5;

// O_NONBLOCK: opening a FIFO or a device never waits (for a writer, a
// carrier); whatever opens is then checked to be a regular file.
constexpr int open_flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool is_regular_file(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Reads of a regular file never wait anyway; the flag goes so that the file
// reads exactly as a plain blocking open would have it.
void make_blocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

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

CheckedFile::~CheckedFile() {
  abandon();
  if (fd_ >= 0) ::close(fd_);
}

void CheckedFile::fail(FileOp op, int error_number) {
  abandon();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  console_.runtime_error(error_number, file_id_, static_cast<std::uint16_t>(op));
}

int CheckedFile::planned(FileOp op) { return console_.faults.check(name_, op); }

void CheckedFile::open_with(int flags, FileOp op) {
  if (int e = planned(op)) fail(op, e);
  int fd = ::open(path().c_str(), flags | open_flags);
  if (fd < 0) fail(op, error_number_for(errno, op));
  fd_ = fd;
  if (!is_regular_file(fd_)) fail(op, not_a_regular_file);
  make_blocking(fd_);
}

void CheckedFile::open_for_reading() {
  open_with(O_RDONLY, FileOp::open);
  reads_ahead_ = true;
  ahead_next_ = ahead_end_ = 0;
}
void CheckedFile::open_for_update() {
  open_with(O_RDWR, FileOp::open);
  reads_ahead_ = false;
}

void CheckedFile::seek(std::uint64_t offset) {
  if (int e = planned(FileOp::seek)) fail(FileOp::seek, e);
  ahead_next_ = ahead_end_ = 0;
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) fail(FileOp::seek, error_number_for(errno, FileOp::seek));
}

bool CheckedFile::read_ahead() {
  static constexpr std::size_t block = 16 * 1024;
  if (ahead_.size() < block) ahead_.resize(block);
  for (;;) {
    ssize_t n = ::read(fd_, ahead_.data(), ahead_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(FileOp::read, error_number_for(errno, FileOp::read));
    ahead_next_ = 0;
    ahead_end_ = static_cast<std::size_t>(n);
    return n > 0;
  }
}

void CheckedFile::read_exact(void* buffer, std::size_t size) {
  if (int e = planned(FileOp::read)) fail(FileOp::read, e);
  auto* out = static_cast<char*>(buffer);
  std::size_t got = 0;
  if (reads_ahead_) {
    while (got < size) {
      if (ahead_next_ == ahead_end_ && !read_ahead()) fail(FileOp::read, 100);
      std::size_t take = std::min(size - got, ahead_end_ - ahead_next_);
      std::memcpy(out + got, ahead_.data() + ahead_next_, take);
      ahead_next_ += take;
      got += take;
    }
    return;
  }
  while (got < size) {
    ssize_t n = ::read(fd_, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(FileOp::read, error_number_for(errno, FileOp::read));
    if (n == 0) fail(FileOp::read, 100);
    got += static_cast<std::size_t>(n);
  }
}

void CheckedFile::write_all(const void* buffer, std::size_t size) {
  if (int e = planned(FileOp::write)) fail(FileOp::write, e);
  const auto* in = static_cast<const char*>(buffer);
  std::size_t put = 0;
  while (put < size) {
    ssize_t n = ::write(fd_, in + put, size - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(FileOp::write, error_number_for(errno, FileOp::write));
    if (n == 0) fail(FileOp::write, 101);
    put += static_cast<std::size_t>(n);
  }
}

void CheckedFile::close() {
  int planned_error = planned(FileOp::close);
  int fd = fd_;
  fd_ = -1;
  reads_ahead_ = false;
  ahead_next_ = ahead_end_ = 0;
  int rc = ::close(fd);
  if (planned_error) console_.runtime_error(planned_error, file_id_, static_cast<std::uint16_t>(FileOp::close));
  if (rc < 0)
    console_.runtime_error(error_number_for(errno, FileOp::close), file_id_, static_cast<std::uint16_t>(FileOp::close));
}

// ---------------------------------------------------------------- replacing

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
  if (int e = planned(FileOp::open)) fail(FileOp::open, e);
  target_ = replacement_target();
  in_place_ = false;
  // Opening without O_CREAT or O_TRUNC changes nothing.
  bool exists = false;
  int fd = ::open(target_.c_str(), O_WRONLY | open_flags);
  if (fd >= 0) {
    const bool regular = is_regular_file(fd);
    ::close(fd);
    if (!regular) fail(FileOp::open, not_a_regular_file);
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
  if (int e = planned(FileOp::open)) fail(FileOp::open, e);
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
  int fd = ::open(target_.c_str(), O_RDWR | open_flags);
  const bool readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(target_.c_str(), O_WRONLY | open_flags);
  if (fd < 0) fail(FileOp::open, error_number_for(errno, FileOp::open));
  fd_ = fd;
  if (!is_regular_file(fd_)) fail(FileOp::open, not_a_regular_file);
  make_blocking(fd_);
  has_old_bytes_ = readable && read_whole(fd_, old_bytes_);
  if (!has_old_bytes_) old_bytes_.clear();
  writing_in_place_ = true;
  console_.hold(*this);
  if (::ftruncate(fd_, 0) < 0 || ::lseek(fd_, 0, SEEK_SET) < 0)
    fail(FileOp::write, error_number_for(errno, FileOp::write));
}

void CheckedFile::commit_replacement() {
  if (int e = planned(FileOp::close)) fail(FileOp::close, e);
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
  if (int e = planned(FileOp::rename)) fail(FileOp::rename, e);
  if (::rename(temporary_.c_str(), target_.c_str()) < 0) fail(FileOp::rename, error_number_for(errno, FileOp::rename));
  temporary_.clear();
  console_.release(*this);
}

}  // namespace tarel
