// The console as file descriptors: bytes to standard output, keys from redirected input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "console.h"

namespace askdoc {

// Writes every call to the descriptor as it comes. A terminal ignores NUL, so when the
// descriptor is one, zero bytes go out as blanks: the erasure then blanks the prompt's row as
// it does on the PC console. A file or a pipe gets the bytes unchanged.
class FdOutput : public Output {
 public:
  FdOutput(int fd, bool zeros_as_blanks) : fd_(fd), zeros_as_blanks_(zeros_as_blanks) {}
  void write(std::span<const std::uint8_t> bytes) override;

 private:
  void write_all(std::span<const std::uint8_t> bytes);

  int fd_;
  bool zeros_as_blanks_;
  std::vector<std::uint8_t> converted_;
};

// Keys from a file or a pipe: each byte is one read, as DOS reads redirected input, so an
// extended key is the two bytes 0 and its scan code. End of file or a read error ends the input.
class FdKeyInput : public KeyInput {
 public:
  explicit FdKeyInput(int fd) : fd_(fd) {}
  std::optional<std::uint8_t> read_byte() override;

 private:
  int fd_;
  bool ended_ = false;
  std::array<std::uint8_t, 4096> buffer_{};
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace askdoc
