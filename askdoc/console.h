// The pager's two ends: the console it writes to and the keys it reads.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace askdoc {

// Where the pager's bytes go. Every call is one write to the console: a page, the prompt and
// each byte of the erasure are separate calls, as the pager makes them.
class Output {
 public:
  virtual ~Output() = default;
  virtual void write(std::span<const std::uint8_t> bytes) = 0;
};

// Where the keys come from, one byte per read as DOS reads them: an ordinary key is its
// character, an extended key is a byte 0 and, at the next read, its scan code. An empty result
// means that no key can come any more.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  virtual std::optional<std::uint8_t> read_byte() = 0;
};

}  // namespace askdoc
