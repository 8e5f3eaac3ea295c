#include "terminal_session.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace askdoc {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

TerminalSession::TerminalSession(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_modes_) != 0) fail("cannot read the terminal modes");

  sigset_t ending;
  sigemptyset(&ending);
  for (int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
  // Blocked first, so that no signal can end the program between the change of modes and
  // the moment it is watched for.
  if (sigprocmask(SIG_BLOCK, &ending, &saved_mask_) != 0) fail("cannot block signals");
  signal_fd_ = signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signal_fd_ < 0) {
    const int error = errno;
    sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
    errno = error;
    fail("cannot watch for signals");
  }

  termios modes = saved_modes_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // Enter must arrive as CR, the PC's code for it.
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  // Ctrl+Z would stop the program with the terminal in these modes; it is a key like others.
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  if (tcsetattr(fd_, TCSANOW, &modes) != 0) {
    const int error = errno;
    close(signal_fd_);
    sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
    errno = error;
    fail("cannot set the terminal modes");
  }
}

TerminalSession::~TerminalSession() {
  tcsetattr(fd_, TCSANOW, &saved_modes_);
  close(signal_fd_);
  // A signal that came but was not read yet is delivered here, after the modes are back.
  sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
}

int TerminalSession::caught_signal() {
  if (caught_signal_ == 0) {
    signalfd_siginfo info{};
    if (read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      caught_signal_ = static_cast<int>(info.ssi_signo);
    }
  }
  return caught_signal_;
}

}  // namespace askdoc
