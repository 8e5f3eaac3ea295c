// The headless host: keys (and pointer events) are the bytes of standard input, as DOS reads
// redirected input; nothing is shown while the program runs, and the final text screen goes to
// standard output.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "services/hosts/host_factories.h"
#include "services/hosts/headless/key_script.h"
#include "services/text_dump.h"

namespace vx {
namespace {

class HeadlessHost final : public Host {
 public:
  void present(const Frame&) override {}

  std::optional<Event> next_event(int timeout_ms) override {
    for (;;) {
      const std::span<const uint8_t> pending(buffer_.data() + next_, end_ - next_);
      if (std::optional<ScriptEvent> decoded = decode_script_event(pending)) {
        next_ += decoded->length;
        return decoded->event;
      }
      // The rest of an event that has begun is waited for however long it takes.
      if (!fill(pending.empty() ? timeout_ms : -1)) return std::nullopt;
    }
  }


  void beep() override {}
  bool console_redirected() const override { return true; }

  void shutdown(const Frame& frame) override {
    std::string rows = text_rows_utf8(frame);
    std::fwrite(rows.data(), 1, rows.size(), stdout);
    std::fflush(stdout);
  }

 private:
  // Reads more input after what is pending, waiting at most timeout_ms (negative: as long as
  // it takes) for it to come; false when none came in time. The end of input ends the run.
  bool fill(int timeout_ms) {
    if (timeout_ms >= 0) {
      pollfd pfd{STDIN_FILENO, POLLIN, 0};
      int ready;
      do ready = poll(&pfd, 1, timeout_ms);
      while (ready < 0 && errno == EINTR);
      if (ready == 0) return false;
    }
    // What is pending moves to the front, so that a whole event always fits.
    std::copy(buffer_.begin() + next_, buffer_.begin() + end_, buffer_.begin());
    end_ -= next_;
    next_ = 0;
    ssize_t n;
    do n = read(STDIN_FILENO, buffer_.data() + end_, buffer_.size() - end_);
    while (n < 0 && errno == EINTR);
    if (n <= 0) throw InputEnded{};
    end_ += static_cast<size_t>(n);
    return true;
  }

  std::array<uint8_t, 4096> buffer_{};
  size_t next_ = 0;
  size_t end_ = 0;
};

}  // namespace

std::unique_ptr<Host> make_headless_host(const HostOptions&) {
  return std::make_unique<HeadlessHost>();
}

}  // namespace vx
