// What the window's keyboard events mean to the host, as a pure function of the events: the PC
// keys they type (key_map.h), the typed characters that code page 437 cannot show (each answered
// with a beep, as the PC answers a key it cannot take), and the host's own copy command. No SDL
// call is made here, so the fuzz target feeds it made-up events without a display.
#pragma once

#include <SDL.h>

#include <vector>

#include "services/host.h"

namespace vx::window {

struct KeyInput {
  std::vector<Key> keys;
  int unshowable = 0;  // typed characters that are not delivered
  bool copy = false;  // Ctrl+Shift+C: the screen's text to the clipboard; the program never sees it
};

class KeyEvents {
 public:
  KeyInput take(const SDL_Event& event);

  // Ctrl+Shift+C, the copy key of terminals and browsers' consoles.
  static bool is_copy(const SDL_Keysym& keysym);
  // Shift, Ctrl, Alt, the logo keys and the locks: alone they type nothing.
  static bool is_modifier(SDL_Keycode sym);

 private:
  // Whether Ctrl or the left Alt (not both) was down at the last key event: the text that SDL
  // reports comes right after the key event that typed it (or, for keys that SDL does not know,
  // after the key events before it), so this is the state the text was typed in. Ctrl or Alt
  // with a key gives the PC's code of that key (from the key event), so its text is not typed
  // as well; AltGr, which some systems report as Ctrl+Alt and others as the right Alt, still
  // types its text. The modifier state at the moment the events are handled would be a later
  // one.
  bool text_is_taken_ = false;
};

}  // namespace vx::window
