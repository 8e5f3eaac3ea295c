#include "pcterm/pc_keys.h"

#include <array>
#include <string_view>

#include "pcterm/cp437.h"

namespace vx::pcterm {
namespace {

// Shared by the Ctrl table and ascii_key, so that Ctrl+@ and a NUL byte give the same key.
constexpr PcKey kCtrlAt = extended(0x03);

// The enhanced (101-key) keyboard's codes. Shift leaves the cursor and editing keys as they are.
constexpr NamedKeyRow kNamedKeys[] = {
    {NamedKey::up, "Up", extended(0x48), extended(0x48), extended(0x8D), extended(0x98)},
    {NamedKey::down, "Down", extended(0x50), extended(0x50), extended(0x91), extended(0xA0)},
    {NamedKey::left, "Left", extended(0x4B), extended(0x4B), extended(0x73), extended(0x9B)},
    {NamedKey::right, "Right", extended(0x4D), extended(0x4D), extended(0x74), extended(0x9D)},
    {NamedKey::home, "Home", extended(0x47), extended(0x47), extended(0x77), extended(0x97)},
    {NamedKey::end, "End", extended(0x4F), extended(0x4F), extended(0x75), extended(0x9F)},
    {NamedKey::page_up, "PgUp", extended(0x49), extended(0x49), extended(0x84), extended(0x99)},
    {NamedKey::page_down, "PgDn", extended(0x51), extended(0x51), extended(0x76), extended(0xA1)},
    {NamedKey::insert, "Ins", extended(0x52), extended(0x52), extended(0x92), extended(0xA2)},
    {NamedKey::del, "Del", extended(0x53), extended(0x53), extended(0x93), extended(0xA3)},
    {NamedKey::f1, "F1", extended(0x3B), extended(0x54), extended(0x5E), extended(0x68)},
    {NamedKey::f2, "F2", extended(0x3C), extended(0x55), extended(0x5F), extended(0x69)},
    {NamedKey::f3, "F3", extended(0x3D), extended(0x56), extended(0x60), extended(0x6A)},
    {NamedKey::f4, "F4", extended(0x3E), extended(0x57), extended(0x61), extended(0x6B)},
    {NamedKey::f5, "F5", extended(0x3F), extended(0x58), extended(0x62), extended(0x6C)},
    {NamedKey::f6, "F6", extended(0x40), extended(0x59), extended(0x63), extended(0x6D)},
    {NamedKey::f7, "F7", extended(0x41), extended(0x5A), extended(0x64), extended(0x6E)},
    {NamedKey::f8, "F8", extended(0x42), extended(0x5B), extended(0x65), extended(0x6F)},
    {NamedKey::f9, "F9", extended(0x43), extended(0x5C), extended(0x66), extended(0x70)},
    {NamedKey::f10, "F10", extended(0x44), extended(0x5D), extended(0x67), extended(0x71)},
    {NamedKey::f11, "F11", extended(0x85), extended(0x87), extended(0x89), extended(0x8B)},
    {NamedKey::f12, "F12", extended(0x86), extended(0x88), extended(0x8A), extended(0x8C)},
    {NamedKey::backspace, "Backspace", character(8), character(8), character(127), extended(0x0E)},
    {NamedKey::tab, "Tab", character(9), extended(0x0F), extended(0x94), extended(0xA5)},
    {NamedKey::enter, "Enter", character(13), character(13), character(10), extended(0x1C)},
    {NamedKey::escape, "Esc", character(27), character(27), character(27), extended(0x01)},
};

// The character keys of the US layout, row by row, unshifted and shifted. Alt and a key gives the
// extended key of the key's scan code (from the row's first one on), except on the digit row,
// whose Alt codes run from 0x78.
struct KeyRow {
  std::string_view plain;
  // Must be as long as plain and in the same key order, because alt_character uses one index for
  // both.
  std::string_view shifted;
  // The code of the row's first key; the others count up from it by position, so a character's
  // place in the strings decides its code.
  std::uint8_t first_alt;
};
constexpr KeyRow kCharacterRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x78},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

// Ctrl with these characters gives a control code; Ctrl+@ (also Ctrl+2 and Ctrl+Space, which a
// terminal cannot tell from it) is the extended key 3, the PC's NUL.
struct CtrlCharacter {
  char32_t ch;
  PcKey key;
};
// The '@' needs its entry: masking it as the letters are masked would give 0, an extended key with
// scan code 0 instead of 3. The digits 2 and 6 and the minus stand for the unshifted keys of '@',
// '^' and '_'.
constexpr CtrlCharacter kCtrlCharacters[] = {
    {'@', kCtrlAt},        {'2', kCtrlAt},       {' ', kCtrlAt},       {'[', character(27)},
    {'\\', character(28)}, {']', character(29)}, {'^', character(30)}, {'6', character(30)},
    {'_', character(31)},  {'-', character(31)},
};

}  // namespace

std::span<const NamedKeyRow> named_key_table() {
  return kNamedKeys;
}

// Scans for the key's row and picks the column of the modifier. Tab, for example, gives character
// 9 alone but the extended key 0x0F with Shift.
std::optional<PcKey> named_key(NamedKey key, Modifier modifier) {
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

std::optional<PcKey> ctrl_character(char32_t ch) {
  // The low five bits number the letters from 1 in either case: 'c' (0x63) and 'C' (0x43) both
  // give 3, and 'z' gives 26.
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
    return character(static_cast<std::uint8_t>(ch & 0x1F));
  for (const CtrlCharacter& entry : kCtrlCharacters)
    if (entry.ch == ch) return entry.key;
  return std::nullopt;
}

std::optional<PcKey> alt_character(char32_t ch) {
  // Alt+Space types a blank.
  if (ch == ' ') return character(' ');
  for (const KeyRow& row : kCharacterRows) {
    for (std::size_t i = 0; i < row.plain.size(); ++i) {
      // Either character of a key finds the same code: '2' and '@' are at index 1 of the digit
      // row, so both give 0x78 + 1 = 0x79, and 'd' gives 0x1E + 2 = 0x20.
      if (static_cast<char32_t>(row.plain[i]) == ch || static_cast<char32_t>(row.shifted[i]) == ch)
        return extended(static_cast<std::uint8_t>(row.first_alt + i));
    }
  }
  return std::nullopt;
}

std::optional<PcKey> typed_character(char32_t ch) {
  if (ch >= 32 && ch < 127) return character(static_cast<std::uint8_t>(ch));
  // What remains below 128 is the control codes and DEL, which are not typed characters here;
  // ascii_key takes those.
  if (ch < 128) return std::nullopt;
  // The search starts at 128 so that a glyph of the low codes, such as the heart at 3, is not
  // returned as a control code. An é (U+00E9) is found at 0x82.
  for (int byte = 128; byte < 256; ++byte)
    if (kCp437Unicode[byte] == ch) return character(static_cast<std::uint8_t>(byte));
  return std::nullopt;
}

PcKey ascii_key(std::uint8_t byte) {
  // A plain character(0) would read as an extended key with scan code 0.
  if (byte == 0) return kCtrlAt;
  // Gives what the named key table has for Backspace alone; the 127 there belongs to
  // Ctrl+Backspace, which this function therefore never returns.
  if (byte == 127) return character(8);
  return character(byte);
}

}  // namespace vx::pcterm
