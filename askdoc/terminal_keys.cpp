#include "askdoc/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace askdoc {

TerminalKeyInput::TerminalKeyInput(int fd, const char* term, vx::pcterm::ModeKeeper* keeper)
    : decoder_(term), fd_(fd), keeper_(keeper) {
  if (!decoder_.ok()) throw std::runtime_error("cannot decode the keys of this terminal");
}

std::optional<std::uint8_t> TerminalKeyInput::read_byte() {
  if (pending_scan_code_) {
    const std::uint8_t code = *pending_scan_code_;
    pending_scan_code_.reset();
    return code;
  }
  const std::optional<vx::Key> key = next_key();
  if (!key) return std::nullopt;
  if (!key->extended()) return key->ch;
  pending_scan_code_ = key->scan;
  return std::uint8_t{0};
}

std::optional<vx::Key> TerminalKeyInput::next_key() {
  while (true) {
    // The pager has no use for characters that the PC could not type.
    while (std::optional<vx::pcterm::KeyEvent> event = decoder_.next())
      if (!event->refused) return event->key;
    if (ending_signal_ != 0) return std::nullopt;
    if (closed_) {
      if (!decoder_.waiting_for_more()) return std::nullopt;
      decoder_.force();
      continue;
    }
    // A lone Esc and the start of a sequence look alike until a short wait has passed.
    const bool partial = decoder_.waiting_for_more();
    switch (wait_for_input(partial ? decoder_.wait_ms() : -1)) {
      case Wait::kReadable:
        if (!read_terminal()) closed_ = true;
        break;
      case Wait::kTimeout:
        decoder_.force();
        break;
      case Wait::kSignal:
        if (!take_signals()) return std::nullopt;
        break;
      case Wait::kFailed:
        closed_ = true;
        break;
    }
  }
}

bool TerminalKeyInput::take_signals() {
  const vx::pcterm::ArrivedSignals arrived = keeper_->take_signals();
  if (arrived.ending != 0) {
    ending_signal_ = arrived.ending;
    return false;
  }
  if (arrived.suspend) keeper_->suspend();
  // Continued after someone else's stop: the shell may have put back its own modes.
  if (arrived.resumed) keeper_->enter_raw();
  return true;
}

bool TerminalKeyInput::read_terminal() {
  char bytes[256];
  while (true) {
    const ssize_t got = ::read(fd_, bytes, sizeof bytes);
    if (got > 0) {
      decoder_.push(std::string_view(bytes, static_cast<std::size_t>(got)));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    // Nothing there after all: wait again.
    if (got < 0 && errno == EAGAIN) return true;
    // End of file, or EIO once the terminal has hung up.
    return false;
  }
}

TerminalKeyInput::Wait TerminalKeyInput::wait_for_input(int timeout_ms) const {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {keeper_ ? keeper_->fd() : -1, POLLIN, 0}};
  const nfds_t count = keeper_ ? 2 : 1;
  while (true) {
    const int ready = ::poll(fds, count, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Wait::kFailed;
    if (ready == 0) return Wait::kTimeout;
    if (count == 2 && fds[1].revents != 0) return Wait::kSignal;
    // A hang-up counts as readable: the read then finds the end of the input.
    return Wait::kReadable;
  }
}

}  // namespace askdoc
