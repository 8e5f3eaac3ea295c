// The page's key events as PC keys.
#include <gtest/gtest.h>

#include "services/hosts/browser/page_keys.h"

namespace vx::browser {
namespace {

// Bits for modifiers_from_bits, joined with |; Ctrl and Alt together, 3, stand for AltGr.
constexpr int kCtrl = 1, kAlt = 2, kShift = 4, kMeta = 8;

struct KeyCase {
  const char* key;
  int modifiers;
  int expected;  // ch + 256 * scan; -1: not a PC key
};

// Packs a key into one number: Shift+Tab has ch 0 and scan 15, so 0 + 256 * 15 = 3840. The -1 for
// no key cannot clash with a ch and scan of zero or more.
int code_of(const KeyCase& c) {
  const std::optional<Key> key = pc_key(c.key, modifiers_from_bits(c.modifiers));
  return key ? key->ch + 256 * key->scan : -1;
}

// The named keys and the layout's keys with Ctrl and Alt are held to the key table by
// tests/hosts/host_keys_test.cpp; here, what only the page's key values bring.
TEST(PageKeys, EventsGiveThePcKeys) {
  const KeyCase cases[] = {
      {"a", 0, 'a'},
      {"Y", kShift, 'Y'},
      {"~", kShift, '~'},
      {"é", 0, 0x82},  // code page 437
      {"£", kShift, 0x9C},
      {"€", 0, -1},  // not in code page 437
      {"😀", 0, -1},
      {"Esc", 0, 27},  // older browsers' names
      {"Up", 0, 72 * 256},
      {"Del", 0, 83 * 256},
      {"ArrowLeft", kCtrl, 0x73 * 256},
      {"F11", 0, 0x85 * 256},  // where the browser hands it over
      {"z", kCtrl, 26},
      {"x", kAlt, 0x2D * 256},
      {"é", kAlt, -1},           // a key that the PC's layout lacks
      {"@", kCtrl | kAlt, '@'},  // AltGr
      {"c", kMeta, -1},          // the system's copy
      {"ArrowLeft", kMeta, -1},
      {"Shift", kShift, -1},
      {"Control", kCtrl, -1},
      {"Dead", 0, -1},
      {"Unidentified", 0, -1},
      {"Process", 0, -1},
      {"", 0, -1},
      {"ab", 0, -1},
      {"\x80", 0, -1},  // not UTF-8
      {"\xC3", 0, -1},  // cut short
      {"\x7F", 0, -1},  // a control character is no typed character
      {"\n", 0, -1},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(code_of(c), c.expected) << "key \"" << c.key << "\" modifiers " << c.modifiers;
}

// pc_key gives no key for € and for Dead alike; this check is true for the typed character and
// false for the named key. Alt or Meta alone makes a chord, not typed text, so € gives false
// there.
TEST(PageKeys, CharactersThePcCannotShowAreToldApart) {
  EXPECT_TRUE(unshowable_character("€", {}));
  EXPECT_TRUE(unshowable_character("😀", modifiers_from_bits(kShift)));
  EXPECT_TRUE(unshowable_character("€", modifiers_from_bits(kCtrl | kAlt)));  // AltGr
  EXPECT_FALSE(unshowable_character("€", modifiers_from_bits(kAlt)));
  EXPECT_FALSE(unshowable_character("€", modifiers_from_bits(kMeta)));
  EXPECT_FALSE(unshowable_character("é", {}));
  EXPECT_FALSE(unshowable_character("Enter", {}));
  EXPECT_FALSE(unshowable_character("Dead", {}));
}

}  // namespace
}  // namespace vx::browser
