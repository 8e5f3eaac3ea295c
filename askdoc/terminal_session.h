// The terminal's modes and the ending signals, held for as long as the pager reads keys.
#pragma once

#include <signal.h>
#include <termios.h>

namespace askdoc {

// Puts the terminal into key-at-a-time input without echo, leaving output processing alone,
// and turns the signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) into
// input on a descriptor, so that they end the program through the same path as Esc and the
// terminal is restored on every way out. The destructor puts back the modes and the signal
// mask exactly as they were.
class TerminalSession {
 public:
  // Throws std::system_error when `fd` is not a terminal or the signals cannot be caught.
  explicit TerminalSession(int fd);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Readable once an ending signal has arrived.
  int signal_fd() const { return signal_fd_; }
  // The ending signal that has arrived, or 0.
  int caught_signal();

 private:
  int fd_;
  termios saved_modes_{};
  sigset_t saved_mask_{};
  int signal_fd_ = -1;
  int caught_signal_ = 0;
};

}  // namespace askdoc
