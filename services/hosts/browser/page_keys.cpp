#include "services/hosts/browser/page_keys.h"

#include <array>

#include "pc/code_page.h"

namespace vx::browser {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr Key ch(uint8_t c) {
  return Key{c, 0};
}
constexpr Key extended(uint8_t scan) {
  return Key{0, scan};
}

// PC scan codes of the extended keys.
namespace scan {
constexpr uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80,
                  page_down = 81, ins = 82, del = 83, back_tab = 15;
}

// The keypad sends the same names with Num Lock off; Enter on the keypad is "Enter" too.
constexpr std::array kNamedKeys = {
    NamedKey{"Enter", ch(13)},
    NamedKey{"Escape", ch(27)},
    NamedKey{"Esc", ch(27)},
    NamedKey{"Backspace", ch(8)},
    NamedKey{"ArrowUp", extended(scan::up)},
    NamedKey{"ArrowDown", extended(scan::down)},
    NamedKey{"ArrowLeft", extended(scan::left)},
    NamedKey{"ArrowRight", extended(scan::right)},
    NamedKey{"Up", extended(scan::up)},
    NamedKey{"Down", extended(scan::down)},
    NamedKey{"Left", extended(scan::left)},
    NamedKey{"Right", extended(scan::right)},
    NamedKey{"Home", extended(scan::home)},
    NamedKey{"End", extended(scan::end)},
    NamedKey{"PageUp", extended(scan::page_up)},
    NamedKey{"PageDown", extended(scan::page_down)},
    NamedKey{"Insert", extended(scan::ins)},
    NamedKey{"Delete", extended(scan::del)},
    NamedKey{"Del", extended(scan::del)},
    NamedKey{"F1", extended(59)},
    NamedKey{"F2", extended(60)},
    NamedKey{"F3", extended(61)},
    NamedKey{"F4", extended(62)},
    NamedKey{"F5", extended(63)},
    NamedKey{"F6", extended(64)},
    NamedKey{"F7", extended(65)},
    NamedKey{"F8", extended(66)},
    NamedKey{"F9", extended(67)},
    NamedKey{"F10", extended(68)},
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
    if (modifiers.alt) return std::nullopt;
    if (key == "Tab") return modifiers.shift ? extended(scan::back_tab) : ch(9);
    for (const NamedKey& named : kNamedKeys)
      if (named.name == key) return named.key;
    return std::nullopt;
  }
  // Ctrl with a letter gives the control character, as on the PC (Ctrl+C is 3). Ctrl and Alt
  // together are AltGr on some systems, which types characters.
  if (modifiers.ctrl && !modifiers.alt) {
    const char c = key.size() == 1 ? key[0] : '\0';
    if (c >= 'a' && c <= 'z') return ch(static_cast<uint8_t>(c - 'a' + 1));
    if (c >= 'A' && c <= 'Z') return ch(static_cast<uint8_t>(c - 'A' + 1));
    return std::nullopt;
  }
  if (modifiers.alt && !modifiers.ctrl) return std::nullopt;
  // A malformed sequence or a character that code page 437 lacks gives nothing.
  const TypedText pc = cp437_from_utf8(key);
  if (pc.chars.size() != 1 || pc.unshowable != 0) return std::nullopt;
  return ch(pc.chars[0]);
}

bool unshowable_character(std::string_view key, KeyModifiers modifiers) {
  const bool typing = !modifiers.meta && modifiers.ctrl == modifiers.alt;  // none, or AltGr
  return typing && one_character(key) && cp437_from_utf8(key).unshowable > 0;
}

}  // namespace vx::browser
