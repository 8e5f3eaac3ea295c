// The PC keyboard decoder: the bytes that a terminal sends in, the PC's keys out. It does no
// input or output of its own: the caller reads the terminal, pushes what came, and tells the
// decoder when the short wait after a lone Esc has passed.
#pragma once

#include <termkey.h>

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "pc/keys.h"
#include "pcterm/mouse_report.h"
#include "pcterm/sequence_framer.h"

namespace vx::pcterm {

// A key, or a typed character that the PC cannot show (no key is delivered; the caller may
// beep, as the PC does when its keyboard buffer refuses a key).
struct KeyEvent {
  Key key;
  bool refused = false;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class KeyDecoder {
 public:
  // Decodes the sequences of the terminal named term (TERM; null or empty when there is none):
  // those of its terminfo entry and the forms that all ANSI terminals share. ok() is false when
  // libtermkey cannot start.
  explicit KeyDecoder(const char* term);
  bool ok() const { return termkey_ != nullptr; }

  // Back to the state of a new decoder for the same terminal, keeping what libtermkey read from
  // terminfo (the costly part of starting one): nothing pending, nothing ready, no answers of
  // the terminal seen.
  void reset();

  // Any bytes, split anywhere: a sequence cut between two pushes decodes as one.
  void push(std::string_view bytes);
  // The next key that the bytes so far make up, or nothing yet. Mouse reports before it are
  // dropped.
  std::optional<KeyEvent> next();
  // The next key or SGR mouse report, in the order they came, for a reader that has switched
  // the reports on.
  std::optional<std::variant<KeyEvent, MouseReport>> next_input();
  // The bytes end in what may be the start of a sequence (Esc alone so far): more may follow
  // within wait_ms(); if none does, force() takes them as they are.
  bool waiting_for_more() const { return framer_.pending(); }
  int wait_ms() const;
  void force();

  // The terminal's answer to a primary device attributes request (ESC [ c), once it has come:
  // the numbers it lists (4 says that it shows sixel graphics).
  bool device_attributes_seen() const { return attributes_seen_; }
  const std::vector<long>& device_attributes() const { return attributes_; }
  // The terminal's answer to a request for the state of DEC private mode `mode`
  // (ESC [ ? mode $ p): 1 set, 2 reset, 0 unknown to the terminal; nothing if none came.
  std::optional<int> private_mode(int mode) const;

 private:
  void take(const Unit& unit);
  void take_sequence(const std::string& sequence);
  void deliver(std::optional<Key> key);

  struct Destroy {
    void operator()(TermKey* termkey) const { termkey_destroy(termkey); }
  };
  std::unique_ptr<TermKey, Destroy> termkey_;
  SequenceFramer framer_;
  std::vector<Unit> units_;
  std::deque<std::variant<KeyEvent, MouseReport>> ready_;
  bool attributes_seen_ = false;
  std::vector<long> attributes_;
  std::vector<std::pair<int, int>> private_modes_;  // mode, state
};

}  // namespace vx::pcterm
