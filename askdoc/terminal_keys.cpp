#include "terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace askdoc {
namespace {

// Without a TERM the decoder still knows the ANSI forms that nearly every terminal sends.
const char* terminal_name(const char* term) {
  return term != nullptr && *term ? term : "dumb";
}

}  // namespace

// The decoder reads nothing and writes nothing itself: the bytes are read here and pushed to
// it, so the terminal gets no keypad switch and its cursor keys stay in the mode they were.
TerminalKeyInput::TerminalKeyInput(int fd, const char* term, int interrupt_fd)
    : termkey_(termkey_new_abstract(terminal_name(term), TERMKEY_FLAG_CONVERTKP)),
      fd_(fd),
      interrupt_fd_(interrupt_fd) {
  if (!termkey_) throw std::runtime_error("cannot decode the keys of this terminal");
}

std::optional<std::uint8_t> TerminalKeyInput::read_byte() {
  if (pending_scan_code_) {
    const std::uint8_t code = *pending_scan_code_;
    pending_scan_code_.reset();
    return code;
  }
  const std::optional<PcKey> key = next_key();
  if (!key) return std::nullopt;
  if (!key->extended) return key->code;
  pending_scan_code_ = key->code;
  return std::uint8_t{0};
}

std::optional<PcKey> TerminalKeyInput::next_key() {
  TermKey* const termkey = termkey_.get();
  while (true) {
    TermKeyKey key{};
    const TermKeyResult result = termkey_getkey(termkey, &key);
    if (result == TERMKEY_RES_KEY) {
      if (auto pc = pc_key(key)) return pc;
      continue;
    }
    if (result == TERMKEY_RES_EOF || result == TERMKEY_RES_ERROR) return std::nullopt;
    // A lone Esc and the start of a sequence look alike until a short wait has passed.
    const bool partial = result == TERMKEY_RES_AGAIN;
    if (closed_) return partial ? forced_key() : std::nullopt;
    switch (wait_for_input(partial ? termkey_get_waittime(termkey) : -1)) {
      case Wait::kReadable:
        if (!read_terminal()) closed_ = true;
        break;
      case Wait::kTimeout:
        if (auto pc = forced_key()) return pc;
        break;
      case Wait::kInterrupted:
      case Wait::kFailed:
        return std::nullopt;
    }
  }
}

std::optional<PcKey> TerminalKeyInput::forced_key() {
  TermKeyKey key{};
  if (termkey_getkey_force(termkey_.get(), &key) != TERMKEY_RES_KEY) return std::nullopt;
  return pc_key(key);
}

bool TerminalKeyInput::read_terminal() {
  char bytes[256];
  while (true) {
    const ssize_t got = ::read(fd_, bytes, sizeof bytes);
    if (got > 0) {
      termkey_push_bytes(termkey_.get(), bytes, static_cast<std::size_t>(got));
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
  pollfd fds[2] = {{fd_, POLLIN, 0}, {interrupt_fd_, POLLIN, 0}};
  const nfds_t count = interrupt_fd_ >= 0 ? 2 : 1;
  while (true) {
    const int ready = ::poll(fds, count, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Wait::kFailed;
    if (ready == 0) return Wait::kTimeout;
    if (count == 2 && fds[1].revents != 0) return Wait::kInterrupted;
    // A hang-up counts as readable: the read then finds the end of the input.
    return Wait::kReadable;
  }
}

}  // namespace askdoc
