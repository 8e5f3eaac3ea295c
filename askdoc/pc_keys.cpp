#include "pc_keys.h"

#include <iterator>

namespace askdoc {
namespace {

// Scan codes of the PC's extended keys, plain and with Ctrl. Shift leaves them as they are.
// A VT220 keyboard has Find and Select where the PC has Home and End, and terminals that copy
// it (the Linux console, tmux, rxvt) send those codes for Home and End.
struct ExtendedSym {
  TermKeySym sym;
  std::uint8_t plain;
  std::uint8_t with_ctrl;
};
constexpr ExtendedSym kExtendedSyms[] = {
    {TERMKEY_SYM_UP, 0x48, 0x8D},     {TERMKEY_SYM_DOWN, 0x50, 0x91},
    {TERMKEY_SYM_LEFT, 0x4B, 0x73},   {TERMKEY_SYM_RIGHT, 0x4D, 0x74},
    {TERMKEY_SYM_HOME, 0x47, 0x77},   {TERMKEY_SYM_FIND, 0x47, 0x77},
    {TERMKEY_SYM_END, 0x4F, 0x75},    {TERMKEY_SYM_SELECT, 0x4F, 0x75},
    {TERMKEY_SYM_PAGEUP, 0x49, 0x84}, {TERMKEY_SYM_PAGEDOWN, 0x51, 0x76},
    {TERMKEY_SYM_INSERT, 0x52, 0x92}, {TERMKEY_SYM_DELETE, 0x53, 0x93},
};

// Named keys that the PC delivers as ordinary characters. Terminals send 127 or 8 for
// Backspace, which libtermkey names DEL or Backspace depending on the terminal.
struct CharacterSym {
  TermKeySym sym;
  std::uint8_t character;
};
constexpr CharacterSym kCharacterSyms[] = {
    {TERMKEY_SYM_BACKSPACE, 8}, {TERMKEY_SYM_DEL, 8},     {TERMKEY_SYM_TAB, 9},
    {TERMKEY_SYM_ENTER, 13},    {TERMKEY_SYM_ESCAPE, 27}, {TERMKEY_SYM_SPACE, 32},
};

// Scan codes of F1..F12, plain and with Shift, Ctrl or Alt.
struct FunctionRow {
  std::uint8_t plain;
  std::uint8_t with_shift;
  std::uint8_t with_ctrl;
  std::uint8_t with_alt;
};
constexpr FunctionRow kFunctionKeys[] = {
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
};

// Ctrl+@ (Ctrl+2, Ctrl+Space) is the PC's one extended key for the NUL character.
constexpr std::uint8_t kScanCtrlAt = 0x03;

std::optional<PcKey> from_keysym(TermKeySym sym, int modifiers) {
  if (modifiers & TERMKEY_KEYMOD_ALT) return std::nullopt;
  for (const ExtendedSym& entry : kExtendedSyms) {
    if (entry.sym == sym) {
      const bool ctrl = (modifiers & TERMKEY_KEYMOD_CTRL) != 0;
      return PcKey{true, ctrl ? entry.with_ctrl : entry.plain};
    }
  }
  for (const CharacterSym& entry : kCharacterSyms) {
    if (entry.sym == sym) {
      if (entry.sym == TERMKEY_SYM_SPACE && (modifiers & TERMKEY_KEYMOD_CTRL)) {
        return PcKey{true, kScanCtrlAt};
      }
      return PcKey{false, entry.character};
    }
  }
  return std::nullopt;
}

std::optional<PcKey> from_function(int number, int modifiers) {
  if (number < 1 || number > static_cast<int>(std::size(kFunctionKeys))) return std::nullopt;
  const FunctionRow& row = kFunctionKeys[number - 1];
  if (modifiers & TERMKEY_KEYMOD_ALT) return PcKey{true, row.with_alt};
  if (modifiers & TERMKEY_KEYMOD_CTRL) return PcKey{true, row.with_ctrl};
  if (modifiers & TERMKEY_KEYMOD_SHIFT) return PcKey{true, row.with_shift};
  return PcKey{true, row.plain};
}

std::optional<PcKey> from_character(long codepoint, int modifiers) {
  if (codepoint < 0 || codepoint > 127 || (modifiers & TERMKEY_KEYMOD_ALT)) return std::nullopt;
  if (!(modifiers & TERMKEY_KEYMOD_CTRL)) return PcKey{false, static_cast<std::uint8_t>(codepoint)};
  // Ctrl with a character of the columns from @ to DEL gives its control code, as the PC does.
  if (codepoint == ' ' || codepoint == '@') return PcKey{true, kScanCtrlAt};
  if (codepoint < '@') return PcKey{false, static_cast<std::uint8_t>(codepoint)};
  return PcKey{false, static_cast<std::uint8_t>(codepoint & 0x1F)};
}

}  // namespace

std::optional<PcKey> pc_key(const TermKeyKey& key) {
  switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
      return from_character(key.code.codepoint, key.modifiers);
    case TERMKEY_TYPE_KEYSYM:
      return from_keysym(key.code.sym, key.modifiers);
    case TERMKEY_TYPE_FUNCTION:
      return from_function(key.code.number, key.modifiers);
    default:
      return std::nullopt;
  }
}

}  // namespace askdoc
