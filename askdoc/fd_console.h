// The console as file descriptors: bytes to standard output, keys from redirected input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "askdoc/console.h"

namespace askdoc {

// A write to the console that failed (a full disk, a closed descriptor): the pager cannot go on.
struct OutputFailed {
  int error = 0;  // errno
};

// Writes every call to the descriptor as it comes; throws OutputFailed when a write fails. A
// terminal ignores NUL, so when the descriptor is one, zero bytes go out as blanks: the erasure
// then blanks the prompt's row as it does on the PC console. A file or a pipe gets the bytes
// unchanged.
class FdOutput : public Output {
 public:
  FdOutput(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}
  void write(std::span<const std::uint8_t> bytes) override;

  // On a terminal, ends the line that the cursor stands on when something is written on it (the
  // prompt, a line after Down), so that the shell's prompt starts on a line of its own.
  void finish_line();

 private:
  void write_all(std::span<const std::uint8_t> bytes);

  int fd_;
  bool terminal_;
  // The cursor's line shows nothing yet: the start, or after a line feed or the erasure.
  bool line_blank_ = true;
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
