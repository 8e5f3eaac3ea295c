#include "services/hosts/browser/page_keys.h"

#include <array>

#include "pc/code_page.h"
#include "pc/keys.h"

namespace vx::browser {
namespace {

struct PageName {
  std::string_view name;
  NamedKey key;
};

// The keypad sends the same names with Num Lock off; Enter on the keypad is "Enter" too. Some
// browsers still send the older names ("Esc", "Up", "Del").
constexpr std::array kNamedKeys = {
    PageName{"Enter", NamedKey::enter},
    PageName{"Escape", NamedKey::escape},
    PageName{"Esc", NamedKey::escape},
    PageName{"Backspace", NamedKey::backspace},
    PageName{"Tab", NamedKey::tab},
    PageName{"ArrowUp", NamedKey::up},
    PageName{"ArrowDown", NamedKey::down},
    PageName{"ArrowLeft", NamedKey::left},
    PageName{"ArrowRight", NamedKey::right},
    PageName{"Up", NamedKey::up},
    PageName{"Down", NamedKey::down},
    PageName{"Left", NamedKey::left},
    PageName{"Right", NamedKey::right},
    PageName{"Home", NamedKey::home},
    PageName{"End", NamedKey::end},
    PageName{"PageUp", NamedKey::page_up},
    PageName{"PageDown", NamedKey::page_down},
    PageName{"Insert", NamedKey::insert},
    PageName{"Delete", NamedKey::del},
    PageName{"Del", NamedKey::del},
    PageName{"F1", NamedKey::f1},
    PageName{"F2", NamedKey::f2},
    PageName{"F3", NamedKey::f3},
    PageName{"F4", NamedKey::f4},
    PageName{"F5", NamedKey::f5},
    PageName{"F6", NamedKey::f6},
    PageName{"F7", NamedKey::f7},
    PageName{"F8", NamedKey::f8},
    PageName{"F9", NamedKey::f9},
    PageName{"F10", NamedKey::f10},
    PageName{"F11", NamedKey::f11},
    PageName{"F12", NamedKey::f12},
};

// Whether the UTF-8 text is one character (one lead byte), as a typing key's value is; key
// names such as "Enter" are longer.
bool one_character(std::string_view text) {
  size_t leads = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++leads;
  return leads == 1;
}

}  // namespace

KeyModifiers modifiers_from_bits(int bits) {
  return KeyModifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

std::optional<Key> pc_key(std::string_view key, KeyModifiers modifiers) {
  if (modifiers.meta) return std::nullopt;
  if (!one_character(key)) {
    for (const PageName& named : kNamedKeys)
      if (named.name == key)
        return named_key(named.key, held_modifier(modifiers.shift, modifiers.ctrl, modifiers.alt));
    return std::nullopt;
  }
  // Ctrl or Alt with a key of the layout gives the PC's code of that key (Ctrl+C is 3, Alt+X the
  // extended key 45). Ctrl and Alt together are AltGr on some systems, which types characters.
  const char32_t ch = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
  if (modifiers.ctrl != modifiers.alt)
    return modifiers.ctrl ? ctrl_character(ch) : alt_character(ch);
  // A malformed sequence or a character that code page 437 lacks gives nothing.
  const TypedText pc = cp437_from_utf8(key);
  if (pc.chars.size() != 1 || pc.unshowable != 0) return std::nullopt;
  return character_key(pc.chars[0]);
}

bool unshowable_character(std::string_view key, KeyModifiers modifiers) {
  const bool typing = !modifiers.meta && modifiers.ctrl == modifiers.alt;  // none, or AltGr
  return typing && one_character(key) && cp437_from_utf8(key).unshowable > 0;
}

}  // namespace vx::browser
