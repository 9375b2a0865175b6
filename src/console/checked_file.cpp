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

CheckedFile::~CheckedFile() {
  if (fd_ >= 0) ::close(fd_);
  discard_temporary();
}

void CheckedFile::fail(FileOp op, int error_number) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  discard_temporary();
  console_.runtime_error(error_number, file_id_, static_cast<std::uint16_t>(op));
}

int CheckedFile::planned(FileOp op) { return console_.faults.check(name_, op); }

void CheckedFile::open_with(int flags, FileOp op) {
  if (int e = planned(op)) fail(op, e);
  int fd = ::open(path().c_str(), flags | O_CLOEXEC);
  if (fd < 0) fail(op, error_number_for(errno, op));
  fd_ = fd;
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
  if (rc < 0) console_.runtime_error(error_number_for(errno, FileOp::close), file_id_, static_cast<std::uint16_t>(FileOp::close));
}

// ---------------------------------------------------------------- replacing

std::filesystem::path CheckedFile::replacement_target() const {
  std::filesystem::path file = path();
  std::error_code ec;
  if (std::filesystem::is_symlink(file, ec)) {
    std::filesystem::path resolved = std::filesystem::canonical(file, ec);
    if (!ec) return resolved;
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

void CheckedFile::discard_temporary() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

void CheckedFile::check_replaceable() {
  if (int e = planned(FileOp::open)) fail(FileOp::open, e);
  std::filesystem::path target = replacement_target();
  // Opening without O_CREAT or O_TRUNC changes nothing; O_NONBLOCK keeps a
  // FIFO of that name from blocking the program.
  int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0)
    ::close(fd);
  else if (errno != ENOENT)
    fail(FileOp::open, error_number_for(errno, FileOp::open));
  std::filesystem::path probe;
  fd = create_temporary(target, probe);
  if (fd < 0) fail(FileOp::open, error_number_for(errno, FileOp::open));
  ::close(fd);
  ::unlink(probe.c_str());
}

void CheckedFile::begin_replacement() {
  if (int e = planned(FileOp::open)) fail(FileOp::open, e);
  target_ = replacement_target();
  int fd = create_temporary(target_, temporary_);
  if (fd < 0) fail(FileOp::open, error_number_for(errno, FileOp::open));
  fd_ = fd;
  reads_ahead_ = false;
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
}

void CheckedFile::commit_replacement() {
  if (int e = planned(FileOp::close)) fail(FileOp::close, e);
  // On disk before it takes the name: a crash right after the rename must
  // not leave an empty list where the old one was.
  if (::fsync(fd_) < 0) fail(FileOp::close, error_number_for(errno, FileOp::write));
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) < 0) fail(FileOp::close, error_number_for(errno, FileOp::write));
  if (int e = planned(FileOp::rename)) fail(FileOp::rename, e);
  if (::rename(temporary_.c_str(), target_.c_str()) < 0) fail(FileOp::rename, error_number_for(errno, FileOp::rename));
  temporary_.clear();
}

}  // namespace tarel
