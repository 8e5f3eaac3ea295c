#include "services/hosts/terminal/tty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace vx::term {

TermSize query_size(int fd) {
  TermSize size;
  winsize ws{};
  // A size of zero columns or rows counts as no answer and leaves the defaults.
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
      // A write may take only part of the bytes; the rest goes round again.
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the descriptor non-blocking: wait until the terminal takes more.
      pollfd pfd{fd, POLLOUT, 0};
      // A second without room for more output ends the write as failed.
      if (poll(&pfd, 1, 1000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace vx::term
