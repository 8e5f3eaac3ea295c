// What the PC keyboard gives for each key, as its BIOS hands it to a program: an ordinary key is
// its character; an extended key is the character 0 and a scan code. The one table of it that
// every terminal path (the pager and the terminal host) decodes keys into.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vx::pcterm {

struct PcKey {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool extended() const { return ch == 0; }
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

constexpr PcKey character(std::uint8_t ch) {
  return PcKey{ch, 0};
}
constexpr PcKey extended(std::uint8_t scan) {
  return PcKey{0, scan};
}

// The keys that a terminal names rather than types as characters.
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
// Ctrl before Shift.
enum class Modifier { none, shift, ctrl, alt };

// A named key and what the PC gives for it alone and with each modifier (nothing where the PC
// gives no code).
struct NamedKeyRow {
  NamedKey key;
  const char* name;
  std::optional<PcKey> plain, shift, ctrl, alt;
};
std::span<const NamedKeyRow> named_key_table();

std::optional<PcKey> named_key(NamedKey key, Modifier modifier);

// A character typed with Ctrl or Alt (ASCII, as the terminal reports it, shifted or not): the
// PC's control code, the extended key of Alt and that key, or nothing.
std::optional<PcKey> ctrl_character(char32_t ch);
std::optional<PcKey> alt_character(char32_t ch);

// A character typed without Ctrl or Alt: its code page 437 byte. Nothing when the PC cannot type
// it: the code page has no such character, or shows it only as the glyph of a control code.
std::optional<PcKey> typed_character(char32_t ch);

// A byte below 128 as the terminal sends it for a key: the PC gives the same code for every
// one of them, except that NUL is Ctrl+@ (an extended key of its own) and DEL is Backspace.
PcKey ascii_key(std::uint8_t byte);

}  // namespace vx::pcterm
