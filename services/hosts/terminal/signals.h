// The signals that concern a program drawing on a terminal, turned into input on a descriptor
// so that the host deals with them in its key loop, outside the signal handler.
#pragma once

#include <signal.h>
#include <termios.h>

#include <vector>

namespace vx::term {

class SignalWatch {
 public:
  // Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT (the program must end; unless they are ignored
  // already), SIGTSTP, SIGCONT (suspend and resume) and SIGWINCH (new size). On a crash (SIGSEGV,
  // SIGBUS, SIGFPE, SIGILL, SIGABRT) the handler itself puts back the terminal modes `original` on
  // in_fd, shows the cursor through out_fd and lets the crash take its course. ok() is false when
  // no descriptor could be had.
  SignalWatch(int in_fd, int out_fd, const termios& original);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  bool ok() const { return read_fd_ >= 0; }
  // Readable when a signal has arrived.
  int fd() const { return read_fd_; }
  // The signals that arrived since the last call, in order.
  std::vector<int> take();

  // Stops the process as SIGTSTP would have; returns once it is continued.
  void stop_process();
  // Ends the process by sig with its default action, so that the exit status tells the signal.
  [[noreturn]] void die_by(int sig);

 private:
  void install();
  void uninstall();

  int read_fd_ = -1;
  int write_fd_ = -1;
  std::vector<std::pair<int, struct sigaction>> previous_;
};

}  // namespace vx::term
