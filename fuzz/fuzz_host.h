// A host for fuzz targets: keys from the fuzzer's bytes, nothing shown, end of input at the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host.h"

namespace vx::fuzzing {

class FuzzHost final : public Host {
 public:
  FuzzHost(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  void present(const Frame&) override {}
  std::optional<Key> next_key(int) override {
    uint8_t ch = next_byte();
    if (ch != 0) return Key{ch, 0};
    return Key{0, next_byte()};
  }
  void beep() override {}
  bool console_redirected() const override { return true; }
  void shutdown(const Frame&) override {}

 private:
  uint8_t next_byte() {
    if (pos_ >= size_) throw InputEnded{};
    uint8_t ch = data_[pos_++];
    // Keys never make a path leave the fuzzer's working folder.
    return ch == '/' ? '_' : ch;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace vx::fuzzing
