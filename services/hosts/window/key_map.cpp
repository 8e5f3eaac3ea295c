#include "services/hosts/window/key_map.h"

#include <array>

namespace vx::window {
namespace {

struct SymName {
  SDL_Keycode sym;
  NamedKey key;
};

constexpr std::array kNamedKeys = {
    SymName{SDLK_RETURN, NamedKey::enter},
    SymName{SDLK_KP_ENTER, NamedKey::enter},
    SymName{SDLK_ESCAPE, NamedKey::escape},
    SymName{SDLK_BACKSPACE, NamedKey::backspace},
    SymName{SDLK_TAB, NamedKey::tab},
    SymName{SDLK_UP, NamedKey::up},
    SymName{SDLK_DOWN, NamedKey::down},
    SymName{SDLK_LEFT, NamedKey::left},
    SymName{SDLK_RIGHT, NamedKey::right},
    SymName{SDLK_HOME, NamedKey::home},
    SymName{SDLK_END, NamedKey::end},
    SymName{SDLK_PAGEUP, NamedKey::page_up},
    SymName{SDLK_PAGEDOWN, NamedKey::page_down},
    SymName{SDLK_INSERT, NamedKey::insert},
    SymName{SDLK_DELETE, NamedKey::del},
    SymName{SDLK_F1, NamedKey::f1},
    SymName{SDLK_F2, NamedKey::f2},
    SymName{SDLK_F3, NamedKey::f3},
    SymName{SDLK_F4, NamedKey::f4},
    SymName{SDLK_F5, NamedKey::f5},
    SymName{SDLK_F6, NamedKey::f6},
    SymName{SDLK_F7, NamedKey::f7},
    SymName{SDLK_F8, NamedKey::f8},
    SymName{SDLK_F9, NamedKey::f9},
    SymName{SDLK_F10, NamedKey::f10},
    SymName{SDLK_F11, NamedKey::f11},
    SymName{SDLK_F12, NamedKey::f12},
};

// The keypad's second labels, which it types while Num Lock is off (digits come as text).
constexpr std::array kKeypad = {
    SymName{SDLK_KP_8, NamedKey::up},      SymName{SDLK_KP_2, NamedKey::down},
    SymName{SDLK_KP_4, NamedKey::left},    SymName{SDLK_KP_6, NamedKey::right},
    SymName{SDLK_KP_7, NamedKey::home},    SymName{SDLK_KP_1, NamedKey::end},
    SymName{SDLK_KP_9, NamedKey::page_up}, SymName{SDLK_KP_3, NamedKey::page_down},
    SymName{SDLK_KP_0, NamedKey::insert},  SymName{SDLK_KP_PERIOD, NamedKey::del},
};

template <size_t N>
std::optional<NamedKey> look_up(const std::array<SymName, N>& table, SDL_Keycode sym) {
  for (const SymName& entry : table)
    if (entry.sym == sym) return entry.key;
  return std::nullopt;
}

// The character that SDL names a key of the layout by (a letter in lower case, a digit, a sign).
std::optional<char32_t> layout_character(SDL_Keycode sym) {
  if (sym < 0x20 || sym >= 0x7F) return std::nullopt;
  return static_cast<char32_t>(sym);
}

}  // namespace

std::optional<NamedKey> named_key_of(const SDL_Keysym& keysym) {
  if (std::optional<NamedKey> key = look_up(kNamedKeys, keysym.sym)) return key;
  if ((keysym.mod & KMOD_NUM) == 0) return look_up(kKeypad, keysym.sym);
  return std::nullopt;
}

bool layout_key_gives_code(Uint16 mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  return ctrl ? !alt : (mod & KMOD_LALT) != 0;
}

std::optional<Key> pc_key(const SDL_Keysym& keysym) {
  const Uint16 mod = keysym.mod;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  if (std::optional<NamedKey> key = named_key_of(keysym))
    return named_key(*key, held_modifier((mod & KMOD_SHIFT) != 0, ctrl, alt));
  if (!layout_key_gives_code(mod)) return std::nullopt;
  const std::optional<char32_t> ch = layout_character(keysym.sym);
  if (!ch) return std::nullopt;
  return ctrl ? ctrl_character(*ch) : alt_character(*ch);
}

}  // namespace vx::window
