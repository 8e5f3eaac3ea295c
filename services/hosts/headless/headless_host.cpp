// The headless host: keys are the bytes of standard input, as DOS reads redirected input;
// nothing is shown while the program runs, and the final text screen goes to standard output.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "host_factories.h"
#include "text_dump.h"

namespace vx {
namespace {

class HeadlessHost final : public Host {
 public:
  void present(const Frame&) override {}

  std::optional<Key> next_key(int timeout_ms) override {
    std::optional<uint8_t> first = next_byte(timeout_ms);
    if (!first) return std::nullopt;
    if (*first != 0) return Key{*first, 0};
    // A byte 0 and the byte after it are one extended key.
    std::optional<uint8_t> scan = next_byte(-1);
    return Key{0, *scan};
  }

  void beep() override {}
  bool console_redirected() const override { return true; }

  void shutdown(const Frame& frame) override {
    std::string rows = text_rows_utf8(frame);
    std::fwrite(rows.data(), 1, rows.size(), stdout);
    std::fflush(stdout);
  }

 private:
  std::optional<uint8_t> next_byte(int timeout_ms) {
    if (next_ == end_) {
      if (timeout_ms >= 0) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        int ready;
        do ready = poll(&pfd, 1, timeout_ms);
        while (ready < 0 && errno == EINTR);
        if (ready == 0) return std::nullopt;
      }
      ssize_t n;
      do n = read(STDIN_FILENO, buffer_.data(), buffer_.size());
      while (n < 0 && errno == EINTR);
      if (n <= 0) throw InputEnded{};
      next_ = 0;
      end_ = static_cast<size_t>(n);
    }
    return buffer_[next_++];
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
