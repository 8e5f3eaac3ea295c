// The PC keyboard, as the 101-key keyboard's BIOS hands it to a program: an ordinary key is its
// character; an extended key is the character 0 and a scan code. The one key type, the names of
// the codes that programs compare with, and the one table of what each named key gives alone and
// with Shift, Ctrl or Alt. Every host maps its own native key events to a named key and the
// modifiers held (or to a typed character), and takes the code from here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vx {

// A key as the PC keyboard gives it: a character, or (ch 0) an extended key with its scan code.
struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool extended() const { return ch == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key character_key(uint8_t ch) {
  return Key{ch, 0};
}
constexpr Key extended_key(uint8_t scan) {
  return Key{0, scan};
}

// Characters of keys that are not letters, digits or signs.
namespace key {
inline constexpr uint8_t ctrl_c = 3;
inline constexpr uint8_t backspace = 8;
inline constexpr uint8_t tab = 9;
inline constexpr uint8_t enter = 13;
inline constexpr uint8_t ctrl_y = 25;
inline constexpr uint8_t ctrl_z = 26;
inline constexpr uint8_t esc = 27;
inline constexpr uint8_t space = 32;
}  // namespace key

// Scan codes of the extended keys that programs look for.
namespace scan {
inline constexpr uint8_t back_tab = 15;  // Shift+Tab
inline constexpr uint8_t f1 = 59;        // F1 to F10 are 59 to 68
inline constexpr uint8_t f2 = 60;
inline constexpr uint8_t f3 = 61;
inline constexpr uint8_t f4 = 62;
inline constexpr uint8_t f5 = 63;
inline constexpr uint8_t f6 = 64;
inline constexpr uint8_t f7 = 65;
inline constexpr uint8_t f8 = 66;
inline constexpr uint8_t f9 = 67;
inline constexpr uint8_t f10 = 68;
inline constexpr uint8_t home = 71;
inline constexpr uint8_t up = 72;
inline constexpr uint8_t page_up = 73;
inline constexpr uint8_t left = 75;
inline constexpr uint8_t right = 77;
inline constexpr uint8_t end = 79;
inline constexpr uint8_t down = 80;
inline constexpr uint8_t page_down = 81;
inline constexpr uint8_t ins = 82;
inline constexpr uint8_t del = 83;
inline constexpr uint8_t ctrl_left = 0x73;
inline constexpr uint8_t ctrl_right = 0x74;
inline constexpr uint8_t ctrl_up = 0x8D;
inline constexpr uint8_t ctrl_down = 0x91;
inline constexpr uint8_t f11 = 133;
inline constexpr uint8_t f12 = 134;
}  // namespace scan

namespace detail {
template <uint8_t Ch>
inline constexpr char kTyped[1] = {static_cast<char>(Ch)};
template <uint8_t Scan>
inline constexpr char kExtended[2] = {'\0', static_cast<char>(Scan)};
}  // namespace detail

// Key texts as poll_key gives them: one character, or character 0 and the scan code.
namespace key_text {
inline constexpr std::string_view enter{detail::kTyped<key::enter>, 1};
inline constexpr std::string_view esc{detail::kTyped<key::esc>, 1};
inline constexpr std::string_view space{detail::kTyped<key::space>, 1};
inline constexpr std::string_view up{detail::kExtended<scan::up>, 2};
inline constexpr std::string_view down{detail::kExtended<scan::down>, 2};
inline constexpr std::string_view left{detail::kExtended<scan::left>, 2};
inline constexpr std::string_view right{detail::kExtended<scan::right>, 2};
}  // namespace key_text

// The keys that a keyboard names rather than types as characters.
enum class NamedKey {
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  backspace,
  tab,
  enter,
  escape,
};

// Held modifiers, as far as the PC tells them apart: with several, Alt counts before Ctrl and
// Ctrl before Shift (held_modifier).
enum class Modifier { none, shift, ctrl, alt };
constexpr Modifier held_modifier(bool shift, bool ctrl, bool alt) {
  return alt ? Modifier::alt : ctrl ? Modifier::ctrl : shift ? Modifier::shift : Modifier::none;
}

// A named key and what the PC gives for it alone and with each modifier (nothing where the PC
// gives no code).
struct NamedKeyRow {
  NamedKey key;
  const char* name;
  std::optional<Key> plain, shift, ctrl, alt;
};
std::span<const NamedKeyRow> named_key_table();

std::optional<Key> named_key(NamedKey key, Modifier modifier);

// A character key typed with Ctrl or Alt, named by a character it types (shifted or not, as a
// keyboard layout reports it; the keys of the US layout): the PC's control code of that key, the
// extended key of Alt and that key, or nothing. Shift makes no difference to either.
std::optional<Key> ctrl_character(char32_t ch);
std::optional<Key> alt_character(char32_t ch);

// A character typed without Ctrl or Alt: its code page 437 byte. Nothing when the PC cannot type
// it: the code page has no such character, or shows it only as the glyph of a control code.
std::optional<Key> typed_character(char32_t ch);

// A byte below 128 as a terminal sends it for a key: the PC gives the same code for every
// one of them, except that NUL is Ctrl+@ (an extended key of its own) and DEL is Backspace.
Key ascii_key(uint8_t byte);

}  // namespace vx
