// A host for tests: keys from a script, beeps counted, nothing shown.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "host.h"
#include "machine.h"

namespace vx::testing {

class FakeHost final : public Host {
 public:
  // Keys as the headless host reads them: a byte 0 and the next byte are one extended key.
  explicit FakeHost(std::string_view keys = {}, bool redirected = true) : redirected_(redirected) {
    add_keys(keys);
  }
  void add_keys(std::string_view keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
      uint8_t ch = static_cast<uint8_t>(keys[i]);
      if (ch == 0 && i + 1 < keys.size())
        keys_.push_back(Key{0, static_cast<uint8_t>(keys[++i])});
      else
        keys_.push_back(Key{ch, 0});
    }
  }
  void present(const Frame&) override { ++presents; }
  std::optional<Key> next_key(int timeout_ms) override {
    // Keys arrive only for a wait, when the script says they come later than the program asks.
    if (keys_.empty() || (keys_come_late && timeout_ms >= 0)) {
      if (timeout_ms >= 0) return std::nullopt;
      throw InputEnded{};
    }
    Key k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void beep() override { ++beeps; }
  bool console_redirected() const override { return redirected_; }
  void shutdown(const Frame&) override {}

  bool keys_come_late = false;
  int beeps = 0;
  int presents = 0;

 private:
  std::deque<Key> keys_;
  bool redirected_;
};

// Row r of the text screen (every column) as code page 437 bytes.
inline std::string row_text(const Machine& m, int r) {
  std::string s;
  for (int c = 1; c <= m.screen().columns; ++c) s += static_cast<char>(m.screen().cell(r, c).ch);
  return s;
}

// Row r with trailing blanks removed.
inline std::string row_trimmed(const Machine& m, int r) {
  std::string s = row_text(m, r);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace vx::testing
