#include "tty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace vx::term {

TermSize query_size(int fd) {
  TermSize size;
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size.columns = ws.ws_col;
    size.rows = ws.ws_row;
    size.width_px = ws.ws_xpixel;
    size.height_px = ws.ws_ypixel;
  }
  return size;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the descriptor non-blocking: wait until the terminal takes more.
      pollfd pfd{fd, POLLOUT, 0};
      if (poll(&pfd, 1, 1000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

TtouBlocked::TtouBlocked() {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &saved_);
}

TtouBlocked::~TtouBlocked() {
  sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

TtyModes::TtyModes(int fd) : fd_(fd) {
  ok_ = tcgetattr(fd, &original_) == 0;
}

void TtyModes::enter_raw() const {
  termios raw = original_;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  // The PC reads Ctrl+C as a key of its own (3) and Ctrl+\ as 28: the terminal must not turn
  // them into signals. Ctrl+Z keeps suspending, as a terminal user expects; the host gives the
  // terminal back while it is stopped.
  raw.c_lflag |= ISIG;
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &raw);
}

void TtyModes::restore(bool drop_input) const {
  TtouBlocked in_any_job;
  if (ok_) tcsetattr(fd_, drop_input ? TCSAFLUSH : TCSADRAIN, &original_);
}

}  // namespace vx::term
