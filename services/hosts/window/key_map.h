// SDL's key events as the PC keyboard codes them: each key SDL names is a named key of the PC's
// key table, or a key of the layout (named by its character) that Ctrl or Alt turn into a code;
// the code comes from the table (pc/keys.h).
#pragma once

#include <SDL.h>

#include <optional>

#include "pc/keys.h"

namespace vx::window {

// Enter, Esc, Backspace, Tab, the cursor and editing keys, F1 to F12, and the keypad's cursor
// keys while Num Lock is off; none for the other keys.
std::optional<NamedKey> named_key_of(const SDL_Keysym& keysym);

// Whether a key of the layout pressed with these modifiers gives its code from the key event:
// Ctrl without Alt, or the left Alt without Ctrl. Then the text it types is not typed as well.
// Ctrl with Alt, and the right Alt alone, are AltGr on many layouts, which types text.
bool layout_key_gives_code(Uint16 mod);

// The PC key of a key event: a named key with the modifiers held (Alt counts before Ctrl, Ctrl
// before Shift), or Ctrl or Alt with a key of the layout; none for keys that come as text
// (letters, digits, signs) and for what the PC lacks.
std::optional<Key> pc_key(const SDL_Keysym& keysym);

}  // namespace vx::window
