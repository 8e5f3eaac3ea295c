#include "services/hosts/window/key_events.h"

#include <algorithm>
#include <array>

#include "services/hosts/window/key_map.h"
#include "pc/code_page.h"

namespace vx::window {
namespace {

constexpr std::array kModifiers = {
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL,    SDLK_LALT,         SDLK_RALT,
    SDLK_LGUI,   SDLK_RGUI,   SDLK_MODE,  SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK,
};

bool control_without_alt(Uint16 mod) {
  return (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0;
}

}  // namespace

bool KeyEvents::is_copy(const SDL_Keysym& keysym) {
  return keysym.sym == SDLK_c && control_without_alt(keysym.mod) && (keysym.mod & KMOD_SHIFT) != 0;
}

bool KeyEvents::is_modifier(SDL_Keycode sym) {
  return std::find(kModifiers.begin(), kModifiers.end(), sym) != kModifiers.end();
}

KeyInput KeyEvents::take(const SDL_Event& event) {
  KeyInput input;
  switch (event.type) {
    case SDL_KEYDOWN:
      text_is_taken_ = layout_key_gives_code(event.key.keysym.mod);
      if (is_copy(event.key.keysym)) {
        input.copy = true;
      } else if (std::optional<Key> key = pc_key(event.key.keysym)) {
        input.keys.push_back(*key);
      }
      break;
    case SDL_KEYUP:
      text_is_taken_ = layout_key_gives_code(event.key.keysym.mod);
      break;
    case SDL_TEXTINPUT: {
      if (text_is_taken_) break;
      // SDL ends the text with a NUL within its fixed buffer.
      const char* text = event.text.text;
      const size_t length = std::find(text, text + sizeof event.text.text, '\0') - text;
      TypedText typed = cp437_from_utf8(std::string_view(text, length));
      for (uint8_t ch : typed.chars) input.keys.push_back(Key{ch, 0});
      input.unshowable = typed.unshowable;
      break;
    }
    default:
      break;
  }
  return input;
}

}  // namespace vx::window
