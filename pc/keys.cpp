#include "pc/keys.h"

#include <array>
#include <string_view>

#include "pc/code_page.h"

namespace vx {
namespace {

constexpr Key kCtrlAt = extended_key(0x03);

constexpr Key ext(uint8_t scan) {
  return extended_key(scan);
}
constexpr Key chr(uint8_t ch) {
  return character_key(ch);
}

// The enhanced (101-key) keyboard's codes. Shift leaves the cursor and editing keys as they are.
// clang-format off
constexpr NamedKeyRow kNamedKeys[] = {
    // the key, its name, and its codes alone, with Shift, with Ctrl and with Alt
    {NamedKey::up,        "Up",        ext(scan::up),        ext(0x48), ext(scan::ctrl_up),    ext(0x98)},
    {NamedKey::down,      "Down",      ext(scan::down),      ext(0x50), ext(scan::ctrl_down),  ext(0xA0)},
    {NamedKey::left,      "Left",      ext(scan::left),      ext(0x4B), ext(scan::ctrl_left),  ext(0x9B)},
    {NamedKey::right,     "Right",     ext(scan::right),     ext(0x4D), ext(scan::ctrl_right), ext(0x9D)},
    {NamedKey::home,      "Home",      ext(scan::home),      ext(0x47), ext(0x77),             ext(0x97)},
    {NamedKey::end,       "End",       ext(scan::end),       ext(0x4F), ext(0x75),             ext(0x9F)},
    {NamedKey::page_up,   "PgUp",      ext(scan::page_up),   ext(0x49), ext(0x84),             ext(0x99)},
    {NamedKey::page_down, "PgDn",      ext(scan::page_down), ext(0x51), ext(0x76),             ext(0xA1)},
    {NamedKey::insert,    "Ins",       ext(scan::ins),       ext(0x52), ext(0x92),             ext(0xA2)},
    {NamedKey::del,       "Del",       ext(scan::del),       ext(0x53), ext(0x93),             ext(0xA3)},
    {NamedKey::f1,        "F1",        ext(scan::f1),        ext(0x54), ext(0x5E),             ext(0x68)},
    {NamedKey::f2,        "F2",        ext(scan::f2),        ext(0x55), ext(0x5F),             ext(0x69)},
    {NamedKey::f3,        "F3",        ext(scan::f3),        ext(0x56), ext(0x60),             ext(0x6A)},
    {NamedKey::f4,        "F4",        ext(scan::f4),        ext(0x57), ext(0x61),             ext(0x6B)},
    {NamedKey::f5,        "F5",        ext(scan::f5),        ext(0x58), ext(0x62),             ext(0x6C)},
    {NamedKey::f6,        "F6",        ext(scan::f6),        ext(0x59), ext(0x63),             ext(0x6D)},
    {NamedKey::f7,        "F7",        ext(scan::f7),        ext(0x5A), ext(0x64),             ext(0x6E)},
    {NamedKey::f8,        "F8",        ext(scan::f8),        ext(0x5B), ext(0x65),             ext(0x6F)},
    {NamedKey::f9,        "F9",        ext(scan::f9),        ext(0x5C), ext(0x66),             ext(0x70)},
    {NamedKey::f10,       "F10",       ext(scan::f10),       ext(0x5D), ext(0x67),             ext(0x71)},
    {NamedKey::f11,       "F11",       ext(scan::f11),       ext(0x87), ext(0x89),             ext(0x8B)},
    {NamedKey::f12,       "F12",       ext(scan::f12),       ext(0x88), ext(0x8A),             ext(0x8C)},
    {NamedKey::backspace, "Backspace", chr(key::backspace),  chr(8),    chr(127),              ext(0x0E)},
    {NamedKey::tab,       "Tab",       chr(key::tab),        ext(scan::back_tab), ext(0x94),   ext(0xA5)},
    {NamedKey::enter,     "Enter",     chr(key::enter),      chr(13),   chr(10),               ext(0x1C)},
    {NamedKey::escape,    "Esc",       chr(key::esc),        chr(27),   chr(27),               ext(0x01)},
};
// clang-format on

// The character keys of the US layout, row by row, unshifted and shifted. Alt and a key gives the
// extended key of the key's scan code (from the row's first one on), except on the digit row,
// whose Alt codes run from 0x78.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  uint8_t first_alt;
};
constexpr KeyRow kCharacterRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x78},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

// The key that types ch, alone or with Shift: its row and place in it; none for the space bar and
// for what the layout has no key for.
struct KeyPlace {
  const KeyRow* row;
  std::size_t index;
};
std::optional<KeyPlace> place_of(char32_t ch) {
  for (const KeyRow& row : kCharacterRows)
    for (std::size_t i = 0; i < row.plain.size(); ++i)
      if (static_cast<char32_t>(row.plain[i]) == ch || static_cast<char32_t>(row.shifted[i]) == ch)
        return KeyPlace{&row, i};
  return std::nullopt;
}

// Ctrl with these keys (named by their unshifted character) gives a control code, Shift or not;
// Ctrl+2 (Ctrl+@) is the extended key 3, the PC's NUL. Ctrl with a letter is its control code.
struct CtrlKey {
  char key;
  Key code;
};
constexpr CtrlKey kCtrlKeys[] = {
    {'2', kCtrlAt},           {'6', character_key(30)},  {'-', character_key(31)},
    {'[', character_key(27)}, {'\\', character_key(28)}, {']', character_key(29)},
};

}  // namespace

std::span<const NamedKeyRow> named_key_table() {
  return kNamedKeys;
}

std::optional<Key> named_key(NamedKey key, Modifier modifier) {
  for (const NamedKeyRow& row : kNamedKeys) {
    if (row.key != key) continue;
    switch (modifier) {
      case Modifier::none:
        return row.plain;
      case Modifier::shift:
        return row.shift;
      case Modifier::ctrl:
        return row.ctrl;
      case Modifier::alt:
        return row.alt;
    }
  }
  return std::nullopt;
}

std::optional<Key> ctrl_character(char32_t ch) {
  // Ctrl+Space types a blank.
  if (ch == ' ') return character_key(' ');
  const std::optional<KeyPlace> place = place_of(ch);
  if (!place) return std::nullopt;
  const char key = place->row->plain[place->index];
  if (key >= 'a' && key <= 'z') return character_key(static_cast<uint8_t>(key - 'a' + 1));
  for (const CtrlKey& entry : kCtrlKeys)
    if (entry.key == key) return entry.code;
  return std::nullopt;
}

std::optional<Key> alt_character(char32_t ch) {
  // Alt+Space types a blank.
  if (ch == ' ') return character_key(' ');
  const std::optional<KeyPlace> place = place_of(ch);
  if (!place) return std::nullopt;
  return extended_key(static_cast<uint8_t>(place->row->first_alt + place->index));
}

std::optional<Key> typed_character(char32_t ch) {
  // The glyphs of the control codes and of 127 are shown, never typed.
  const std::optional<uint8_t> byte = cp437_from_unicode(ch);
  if (!byte || *byte < 32 || *byte == 127) return std::nullopt;
  return character_key(*byte);
}

Key ascii_key(uint8_t byte) {
  // A terminal sends NUL for Ctrl+@, Ctrl+2 and Ctrl+Space alike: the first two are the PC's NUL.
  if (byte == 0) return kCtrlAt;
  if (byte == 127) return character_key(8);
  return character_key(byte);
}

}  // namespace vx
