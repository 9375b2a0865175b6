// The signals the program answers, and the terminal restore that runs when it
// crashes.
//
// SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP and SIGCONT are caught and
// written as one byte each to a pipe, so that the input wait (a poll on the tty
// and this pipe) wakes at once and the program handles them in its own time:
// SIGINT as Ctrl+C, SIGTERM and SIGHUP by ending through the normal end,
// SIGWINCH by redrawing, SIGTSTP by giving the terminal back and stopping, and
// SIGCONT (after any stop, SIGSTOP's too) by taking the terminal again.
//
// A fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT) cannot end
// the normal way. Its handler writes prepared reset bytes to the terminal
// (mouse reports off, attributes off, cursor on, the normal screen back) and
// sets the saved tty modes again, using only write(2) and tcsetattr, which are
// safe in a signal handler; then the signal takes its default action.
#pragma once

#include <termios.h>

#include <string_view>
#include <vector>

namespace tarel {

class SignalPipe {
 public:
  // Makes the pipe and installs the handlers. Must come before curses starts,
  // so that curses sees them in place and leaves SIGINT, SIGTERM, SIGWINCH and
  // SIGTSTP to us. Should the pipe fail (no file descriptor left), nothing is
  // installed and error() tells why.
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // The errno of a pipe that could not be made, or 0.
  int error() const { return error_; }

  // The end of the pipe to poll for reading.
  int fd() const { return read_fd_; }

  // Appends the signals that arrived since the last call, in order.
  void take(std::vector<int>& signals);

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
  int error_ = 0;
};

// Installs the fatal-signal handlers and arms them with what to restore: the
// bytes to write to tty_fd and the tty modes to set again. The bytes are copied
// (up to a fixed size) and the modes kept, so that the handler allocates nothing.
void arm_fatal_restore(int tty_fd, std::string_view reset_bytes, const termios& modes);

// After a normal restore: a crash from now on only sets the modes again.
void disarm_fatal_reset_bytes();

}  // namespace tarel
