#include "askdoc/fd_console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace askdoc {

void FdOutput::write(std::span<const std::uint8_t> bytes) {
  if (terminal_) {
    for (std::uint8_t byte : bytes) {
      // The erasure's zero bytes blank the prompt's row and go on into the next, which is blank.
      if (byte == '\n' || byte == 0) {
        line_blank_ = true;
      } else if (byte != '\r' && byte != ' ') {
        line_blank_ = false;
      }
    }
  }
  if (!terminal_ || std::find(bytes.begin(), bytes.end(), 0) == bytes.end()) {
    write_all(bytes);
    return;
  }
  converted_.assign(bytes.begin(), bytes.end());
  std::replace(converted_.begin(), converted_.end(), std::uint8_t{0}, std::uint8_t{' '});
  write_all(converted_);
}

void FdOutput::finish_line() {
  if (!terminal_ || line_blank_) return;
  static constexpr std::uint8_t kLineEnd[] = {'\r', '\n'};
  write_all(kLineEnd);
  line_blank_ = true;
}

// Finishes a write that a signal cut short; a write that fails ends the pager, since nobody could
// read what comes after it.
void FdOutput::write_all(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw OutputFailed{errno};
    if (written == 0) throw OutputFailed{EIO};
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
}

std::optional<std::uint8_t> FdKeyInput::read_byte() {
  while (!ended_ && next_ == filled_) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
    } else {
      next_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
  }
  if (ended_) return std::nullopt;
  return buffer_[next_++];
}

}  // namespace askdoc
