// Keys from a terminal: its escape sequences decoded by libtermkey into PC key codes.
#pragma once

#include <termkey.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "console.h"
#include "pc_keys.h"

namespace askdoc {

class TerminalKeyInput : public KeyInput {
 public:
  // Decodes what arrives on `fd` in the forms of the terminal that `term` names (the value of
  // TERM; empty or null when there is none). Terminal modes are left to the caller. When
  // `interrupt_fd` (may be -1) becomes readable, the input ends.
  TerminalKeyInput(int fd, const char* term, int interrupt_fd);

  std::optional<std::uint8_t> read_byte() override;

 private:
  enum class Wait { kReadable, kTimeout, kInterrupted, kFailed };

  // The next key the PC keyboard has a code for; empty when the input has ended.
  std::optional<PcKey> next_key();
  std::optional<PcKey> forced_key();
  Wait wait_for_input(int timeout_ms) const;
  // Hands what the terminal has sent to the decoder; false at the end of the input.
  bool read_terminal();

  struct Destroy {
    void operator()(TermKey* termkey) const { termkey_destroy(termkey); }
  };
  std::unique_ptr<TermKey, Destroy> termkey_;
  int fd_;
  int interrupt_fd_;
  bool closed_ = false;
  std::optional<std::uint8_t> pending_scan_code_;
};

}  // namespace askdoc
