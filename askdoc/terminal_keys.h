// Keys from a terminal: its bytes decoded by the PC keyboard decoder into PC key codes.
#pragma once

#include <cstdint>
#include <optional>

#include "askdoc/console.h"
#include "pcterm/key_decoder.h"
#include "pcterm/mode_keeper.h"

namespace askdoc {

class TerminalKeyInput : public KeyInput {
 public:
  // Decodes what arrives on `fd` in the forms of the terminal that `term` names (the value of
  // TERM; empty or null when there is none). Signals come through `keeper` (may be null): one
  // that ends the program ends the input, Ctrl+Z suspends until the program is continued.
  TerminalKeyInput(int fd, const char* term, vx::pcterm::ModeKeeper* keeper);

  std::optional<std::uint8_t> read_byte() override;

  // The signal that ended the input, or 0.
  int ending_signal() const { return ending_signal_; }
  // The terminal has hung up or failed.
  bool closed() const { return closed_; }

 private:
  enum class Wait { kReadable, kTimeout, kSignal, kFailed };

  // The next key the PC keyboard has a code for; empty when the input has ended.
  std::optional<vx::Key> next_key();
  Wait wait_for_input(int timeout_ms) const;
  // Acts on the signals that came; false when one ends the program.
  bool take_signals();
  // Hands what the terminal has sent to the decoder; false at the end of the input.
  bool read_terminal();

  vx::pcterm::KeyDecoder decoder_;
  int fd_;
  vx::pcterm::ModeKeeper* keeper_;
  bool closed_ = false;
  int ending_signal_ = 0;
  std::optional<std::uint8_t> pending_scan_code_;
};

}  // namespace askdoc
