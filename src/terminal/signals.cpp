#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tarel {

namespace {

// A signal handler can reach only static storage. These are set before the
// handlers that read them are installed, and changed only by one flag after.
int signal_write_fd = -1;

struct FatalRestore {
  int tty_fd = -1;
  char bytes[512];
  std::size_t size = 0;
  termios modes{};
  bool have_modes = false;
};
FatalRestore fatal_restore;
volatile std::sig_atomic_t fatal_bytes_armed = 0;

constexpr int caught_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

extern "C" void on_signal(int sig) {
  int saved_errno = errno;
  unsigned char byte = static_cast<unsigned char>(sig);
  // A full pipe only loses a repeat of a signal already waiting there.
  [[maybe_unused]] ssize_t ignored = ::write(signal_write_fd, &byte, 1);
  errno = saved_errno;
}

extern "C" void on_fatal_signal(int sig) {
  const FatalRestore& r = fatal_restore;
  if (r.tty_fd >= 0) {
    if (fatal_bytes_armed) {
      std::size_t done = 0;
      while (done < r.size) {
        ssize_t n = ::write(r.tty_fd, r.bytes + done, r.size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
    }
    if (r.have_modes) ::tcsetattr(r.tty_fd, TCSAFLUSH, &r.modes);
  }
  // SA_RESETHAND put back the default action and SA_NODEFER left the signal
  // unblocked: raising it again ends the process as the signal would have.
  ::raise(sig);
}

void set_flags(int fd, int fd_flags, int status_flags) {
  ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | fd_flags);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | status_flags);
}

}  // namespace

SignalPipe::SignalPipe() {
  int fds[2];
  if (::pipe(fds) != 0) {
    error_ = errno;
    return;
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  set_flags(read_fd_, FD_CLOEXEC, O_NONBLOCK);
  set_flags(write_fd_, FD_CLOEXEC, O_NONBLOCK);
  signal_write_fd = write_fd_;

  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  // Slow calls other than the poll (which always wakes) carry on after a
  // signal, so that no file operation fails with EINTR.
  action.sa_flags = SA_RESTART;
  for (int sig : caught_signals) ::sigaction(sig, &action, nullptr);
}

SignalPipe::~SignalPipe() {
  if (error_ != 0) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int sig : caught_signals) ::sigaction(sig, &action, nullptr);
  signal_write_fd = -1;
  ::close(read_fd_);
  ::close(write_fd_);
}

void SignalPipe::take(std::vector<int>& signals) {
  unsigned char buffer[64];
  for (;;) {
    ssize_t n = ::read(read_fd_, buffer, sizeof buffer);
    if (n > 0) {
      signals.insert(signals.end(), buffer, buffer + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;  // empty (EAGAIN) or closed
  }
}

void arm_fatal_restore(int tty_fd, std::string_view reset_bytes, const termios& modes) {
  FatalRestore& r = fatal_restore;
  r.tty_fd = tty_fd;
  r.size = std::min(reset_bytes.size(), sizeof r.bytes);
  std::memcpy(r.bytes, reset_bytes.data(), r.size);
  r.modes = modes;
  r.have_modes = true;
  fatal_bytes_armed = 1;

  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : fatal_signals) ::sigaction(sig, &action, nullptr);
}

void disarm_fatal_reset_bytes() { fatal_bytes_armed = 0; }

}  // namespace tarel
