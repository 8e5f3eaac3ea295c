// The page's key events (as KeyboardEvent names them) as the PC keyboard codes them.
#pragma once

#include <optional>
#include <string_view>

#include "services/host.h"

namespace vx::browser {

// The modifier keys held with a key event, as the page's key event reports them.
struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
};

// The modifiers packed into one number, as the page hands them over: 1 Ctrl, 2 Alt, 4 Shift,
// 8 Meta.
KeyModifiers modifiers_from_bits(int bits);

// The PC key for a key event: `key` is the event's key value (UTF-8), a single character or a
// key name such as "Enter", "ArrowUp" or "F1". Characters become code page 437; Enter, Esc,
// Backspace, Tab, the cursor and editing keys and F1 to F10 their PC codes; Ctrl with a letter
// the control character (Ctrl+C is 3). None for what the PC keyboard lacks, for Alt and Meta
// combinations (the browser's and the system's own shortcuts) and for dead keys.
std::optional<Key> pc_key(std::string_view key, KeyModifiers modifiers);

// Whether the key event types a character that code page 437 cannot show ("€"): the PC gets no
// key, and the host beeps, as the window host does.
bool unshowable_character(std::string_view key, KeyModifiers modifiers);

}  // namespace vx::browser
