#include "services/hosts/window/key_map.h"

#include <array>

#include "pc/keys.h"

namespace vx::window {
namespace {

struct KeyCode {
  SDL_Keycode sym;
  Key key;
};

constexpr Key ch(uint8_t c) {
  return Key{c, 0};
}
constexpr Key extended(uint8_t scan) {
  return Key{0, scan};
}

constexpr std::array kKeys = {
    KeyCode{SDLK_RETURN, ch(key::enter)},
    KeyCode{SDLK_KP_ENTER, ch(key::enter)},
    KeyCode{SDLK_ESCAPE, ch(key::esc)},
    KeyCode{SDLK_BACKSPACE, ch(key::backspace)},
    KeyCode{SDLK_TAB, ch(key::tab)},
    KeyCode{SDLK_UP, extended(scan::up)},
    KeyCode{SDLK_DOWN, extended(scan::down)},
    KeyCode{SDLK_LEFT, extended(scan::left)},
    KeyCode{SDLK_RIGHT, extended(scan::right)},
    KeyCode{SDLK_HOME, extended(scan::home)},
    KeyCode{SDLK_END, extended(scan::end)},
    KeyCode{SDLK_PAGEUP, extended(scan::page_up)},
    KeyCode{SDLK_PAGEDOWN, extended(scan::page_down)},
    KeyCode{SDLK_INSERT, extended(scan::ins)},
    KeyCode{SDLK_DELETE, extended(scan::del)},
};

// The keypad's second labels, which it types while Num Lock is off (digits come as text).
constexpr std::array kKeypad = {
    KeyCode{SDLK_KP_8, extended(scan::up)},      KeyCode{SDLK_KP_2, extended(scan::down)},
    KeyCode{SDLK_KP_4, extended(scan::left)},    KeyCode{SDLK_KP_6, extended(scan::right)},
    KeyCode{SDLK_KP_7, extended(scan::home)},    KeyCode{SDLK_KP_1, extended(scan::end)},
    KeyCode{SDLK_KP_9, extended(scan::page_up)}, KeyCode{SDLK_KP_3, extended(scan::page_down)},
    KeyCode{SDLK_KP_0, extended(scan::ins)},     KeyCode{SDLK_KP_PERIOD, extended(scan::del)},
};

template <size_t N>
std::optional<Key> look_up(const std::array<KeyCode, N>& table, SDL_Keycode sym) {
  for (const KeyCode& entry : table)
    if (entry.sym == sym) return entry.key;
  return std::nullopt;
}

}  // namespace

std::optional<Key> pc_key(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  // Ctrl with a letter gives the control character, as on the PC (Ctrl+C is 3).
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z)
    return ch(static_cast<uint8_t>(sym - SDLK_a + 1));
  if (sym == SDLK_TAB && shift) return extended(scan::back_tab);
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return extended(static_cast<uint8_t>(scan::f1 + (sym - SDLK_F1)));
  if (std::optional<Key> key = look_up(kKeys, sym)) return key;
  if ((keysym.mod & KMOD_NUM) == 0) return look_up(kKeypad, sym);
  return std::nullopt;
}

}  // namespace vx::window
