// The pager's console in memory: keys from a string, every write kept on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "askdoc/console.h"

namespace askdoc_test {

class StringKeys : public askdoc::KeyInput {
 public:
  explicit StringKeys(std::string keys) : keys_(std::move(keys)) {}
  std::optional<std::uint8_t> read_byte() override {
    // After the last byte next_ stays at the size, so each later call gives nullopt again.
    if (next_ == keys_.size()) return std::nullopt;
    return static_cast<std::uint8_t>(keys_[next_++]);
  }
  // Shows where a run stopped reading: with Esc and nine more bytes, a run that ends at Esc leaves
  // 9.
  std::size_t unread() const { return keys_.size() - next_; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

class RecordingOutput : public askdoc::Output {
 public:
  void write(std::span<const std::uint8_t> bytes) override {
    writes.emplace_back(bytes.begin(), bytes.end());
  }
  std::string all() const {
    std::string joined;
    for (const std::string& w : writes) joined += w;
    return joined;
  }
  std::vector<std::string> writes;
};

// The span borrows the characters, so the string must outlive it; a temporary serves only within
// its own full expression.
inline std::span<const std::uint8_t> as_document(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace askdoc_test
