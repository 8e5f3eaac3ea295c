// The keys that SDL reports as key events (not as typed text), as the PC keyboard codes them.
#pragma once

#include <SDL.h>

#include <optional>

#include "services/host.h"

namespace vx::window {

// Enter, Esc, Backspace, Tab, the cursor and editing keys, F1 to F10 and Ctrl with a letter;
// none for keys that come as text (letters, digits, signs) or that the PC lacks.
std::optional<Key> pc_key(const SDL_Keysym& keysym);

}  // namespace vx::window
