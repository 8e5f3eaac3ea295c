// The page's key events (as KeyboardEvent names them) as the PC keyboard codes them, from the key
// table of pc/keys.h.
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
// key name such as "Enter", "ArrowUp" or "F1". A key name is a named key of the PC's key table,
// with the modifiers held; Ctrl or Alt (not both) with a character is the PC's code of that
// character's key (Ctrl+C is 3, Alt+X the extended key 45); any other character is its code page
// 437 byte. None for what the PC keyboard lacks, for Meta combinations (the system's own
// shortcuts) and for dead keys.
std::optional<Key> pc_key(std::string_view key, KeyModifiers modifiers);

// Whether the key event types a character that code page 437 cannot show ("€"): the PC gets no
// key, and the host beeps, as the window host does.
bool unshowable_character(std::string_view key, KeyModifiers modifiers);

}  // namespace vx::browser
