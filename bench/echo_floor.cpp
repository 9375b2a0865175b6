// The floor of key latency through a terminal: a program that puts its tty in
// raw mode, then reads one byte at a time and writes each straight back, so
// the time from typing a key to its first byte coming back is the cost of the
// tty, the scheduler and the harness alone. bench/pty_bench.py measures it
// beside Tarel with the same keys and the same pauses before them.
//
//   echo_floor          (on a terminal; Ctrl+C, byte 3 in raw mode, ends it)
//
// It also ends when the terminal goes away (end of file or an error). The
// terminal's modes are put back as they were.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main() {
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) {
    std::perror("echo_floor: tcgetattr");
    return 2;
  }
  termios raw = saved;
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    std::perror("echo_floor: tcsetattr");
    return 2;
  }
  for (;;) {
    unsigned char byte = 0;
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (byte == 3) break;  // Ctrl+C
    ssize_t written;
    do written = ::write(STDOUT_FILENO, &byte, 1);
    while (written < 0 && errno == EINTR);
    if (written != 1) break;
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
