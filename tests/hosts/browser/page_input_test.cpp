// The page's key events as PC keys.
#include <gtest/gtest.h>

#include "services/hosts/browser/page_keys.h"

namespace vx::browser {
namespace {

constexpr int kCtrl = 1, kAlt = 2, kShift = 4, kMeta = 8;

struct KeyCase {
  const char* key;
  int modifiers;
  int expected;  // ch + 256 * scan; -1: not a PC key
};

int code_of(const KeyCase& c) {
  const std::optional<Key> key = pc_key(c.key, modifiers_from_bits(c.modifiers));
  return key ? key->ch + 256 * key->scan : -1;
}

TEST(PageKeys, EventsGiveThePcKeys) {
  const KeyCase cases[] = {
      {"a", 0, 'a'},
      {"Y", kShift, 'Y'},
      {"3", 0, '3'},
      {" ", 0, ' '},
      {"~", kShift, '~'},
      {"é", 0, 0x82},  // code page 437
      {"£", kShift, 0x9C},
      {"€", 0, -1},  // not in code page 437
      {"😀", 0, -1},
      {"Enter", 0, 13},
      {"Enter", kShift, 13},
      {"Escape", 0, 27},
      {"Backspace", 0, 8},
      {"Tab", 0, 9},
      {"Tab", kShift, 15 * 256},  // Shift+Tab
      {"ArrowUp", 0, 72 * 256},
      {"ArrowDown", 0, 80 * 256},
      {"ArrowLeft", 0, 75 * 256},
      {"ArrowRight", 0, 77 * 256},
      {"ArrowRight", kCtrl, 77 * 256},
      {"Home", 0, 71 * 256},
      {"End", 0, 79 * 256},
      {"PageUp", 0, 73 * 256},
      {"PageDown", 0, 81 * 256},
      {"Insert", 0, 82 * 256},
      {"Delete", 0, 83 * 256},
      {"F1", 0, 59 * 256},
      {"F5", 0, 63 * 256},
      {"F10", 0, 68 * 256},
      {"F11", 0, -1},  // the browser's full screen
      {"F12", 0, -1},  // its developer tools
      {"c", kCtrl, 3},
      {"C", kCtrl | kShift, 3},
      {"a", kCtrl, 1},
      {"z", kCtrl, 26},
      {"1", kCtrl, -1},
      {"@", kCtrl | kAlt, '@'},  // AltGr
      {"x", kAlt, -1},           // the browser's menus
      {"ArrowLeft", kAlt, -1},   // back
      {"c", kMeta, -1},          // the system's copy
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
