// The keyboard as the program reads it: keys from the host, the second half of an extended key
// kept for the next wait_key; the presenter shows the screen before every wait for a key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/host.h"
#include "services/text/presenter.h"

namespace vx {

// What a poll found: a key, as poll_key gives it, or a pointer event; neither when nothing came.
struct PolledInput {
  std::string key;
  std::optional<Pointer> pointer;
};

class Keyboard {
 public:
  Keyboard(Host& host, Presenter& presenter) : host_(host), presenter_(presenter) {}

  // One character; an extended key gives 0 and leaves its scan code for the next call.
  std::string wait_key();
  // No key: empty; else one character, or 0 and the scan code of an extended key. When no key
  // is there, the host waits up to wait_ms for one before the answer is "no key".
  std::string poll_key(int wait_ms);
  // As poll_key, and a pointer event, which poll_key and the waits for keys pass over.
  PolledInput poll_input(int wait_ms);
  // The next key as the host gives it, waiting as long as it takes.
  Key next_key();
  // Drops the keys typed ahead and a scan code still pending.
  void discard_typed_ahead();

 private:
  std::optional<std::string> pending();

  Host& host_;
  Presenter& presenter_;
  std::optional<uint8_t> pending_scan_;
};

}  // namespace vx
