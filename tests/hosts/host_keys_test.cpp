// Every host's mapping of its own key events to the PC's key table (pc/keys.h): the window's SDL
// key and text events, the page's key values with their modifiers, and the headless host's
// script bytes. For each named key with each modifier (and two at once, where the PC counts Alt
// before Ctrl and Ctrl before Shift), and for keys of the layout with Ctrl and Alt, each host
// gives the table's code. The terminal's side, every named key as xterm sends it typed into the
// terminal host and the pager, is tests/pcterm/both_paths_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc/keys.h"
#include "services/hosts/browser/page_keys.h"
#include "services/hosts/headless/key_script.h"
#include "tests/hosts/xterm_keys.h"
#if VEXTRA_WINDOW_KEYS
#include "services/hosts/window/key_events.h"
#endif

namespace vx {
namespace {

using test::codes;

std::string codes_of(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) out += (out.empty() ? "" : " ") + codes(key);
  return out;
}
std::string codes_of(const std::optional<Key>& key) {
  return key ? codes(*key) : "";
}

// The named keys as each host's events name them.
struct NativeName {
  NamedKey key;
  const char* page;  // KeyboardEvent.key
#if VEXTRA_WINDOW_KEYS
  SDL_Keycode window;
  SDL_Keycode keypad;  // the keypad's key of the same name, with Num Lock off (0: none)
#endif
};
#if VEXTRA_WINDOW_KEYS
#define SDL_KEYS(main, keypad) , main, keypad
#else
#define SDL_KEYS(main, keypad)
#endif
constexpr NativeName kNativeNames[] = {
    {NamedKey::up, "ArrowUp" SDL_KEYS(SDLK_UP, SDLK_KP_8)},
    {NamedKey::down, "ArrowDown" SDL_KEYS(SDLK_DOWN, SDLK_KP_2)},
    {NamedKey::left, "ArrowLeft" SDL_KEYS(SDLK_LEFT, SDLK_KP_4)},
    {NamedKey::right, "ArrowRight" SDL_KEYS(SDLK_RIGHT, SDLK_KP_6)},
    {NamedKey::home, "Home" SDL_KEYS(SDLK_HOME, SDLK_KP_7)},
    {NamedKey::end, "End" SDL_KEYS(SDLK_END, SDLK_KP_1)},
    {NamedKey::page_up, "PageUp" SDL_KEYS(SDLK_PAGEUP, SDLK_KP_9)},
    {NamedKey::page_down, "PageDown" SDL_KEYS(SDLK_PAGEDOWN, SDLK_KP_3)},
    {NamedKey::insert, "Insert" SDL_KEYS(SDLK_INSERT, SDLK_KP_0)},
    {NamedKey::del, "Delete" SDL_KEYS(SDLK_DELETE, SDLK_KP_PERIOD)},
    {NamedKey::f1, "F1" SDL_KEYS(SDLK_F1, 0)},
    {NamedKey::f2, "F2" SDL_KEYS(SDLK_F2, 0)},
    {NamedKey::f3, "F3" SDL_KEYS(SDLK_F3, 0)},
    {NamedKey::f4, "F4" SDL_KEYS(SDLK_F4, 0)},
    {NamedKey::f5, "F5" SDL_KEYS(SDLK_F5, 0)},
    {NamedKey::f6, "F6" SDL_KEYS(SDLK_F6, 0)},
    {NamedKey::f7, "F7" SDL_KEYS(SDLK_F7, 0)},
    {NamedKey::f8, "F8" SDL_KEYS(SDLK_F8, 0)},
    {NamedKey::f9, "F9" SDL_KEYS(SDLK_F9, 0)},
    {NamedKey::f10, "F10" SDL_KEYS(SDLK_F10, 0)},
    {NamedKey::f11, "F11" SDL_KEYS(SDLK_F11, 0)},
    {NamedKey::f12, "F12" SDL_KEYS(SDLK_F12, 0)},
    {NamedKey::backspace, "Backspace" SDL_KEYS(SDLK_BACKSPACE, 0)},
    {NamedKey::tab, "Tab" SDL_KEYS(SDLK_TAB, 0)},
    {NamedKey::enter, "Enter" SDL_KEYS(SDLK_RETURN, SDLK_KP_ENTER)},
    {NamedKey::escape, "Escape" SDL_KEYS(SDLK_ESCAPE, 0)},
};

struct Held {
  bool shift, ctrl, alt;
};
constexpr Held kHeld[] = {
    {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
    {true, true, false},   {false, true, true},  {true, false, true},
};

std::string trace(const Held& held) {
  return std::string(held.shift ? "Shift+" : "") + (held.ctrl ? "Ctrl+" : "") +
         (held.alt ? "Alt+" : "");
}

std::optional<Key> page_key(const char* key, const Held& held) {
  return browser::pc_key(key, browser::KeyModifiers{held.ctrl, held.alt, held.shift, false});
}

// Keys of the US layout, unshifted and shifted, that Ctrl and Alt give codes for or none.
struct LayoutKey {
  char plain, shifted;
};
constexpr LayoutKey kLayoutKeys[] = {
    {'a', 'A'},  {'c', 'C'}, {'x', 'X'}, {'y', 'Y'}, {'z', 'Z'}, {'1', '!'},
    {'2', '@'},  {'6', '^'}, {'-', '_'}, {'=', '+'}, {'[', '{'}, {']', '}'},
    {'\\', '|'}, {';', ':'}, {'`', '~'}, {'/', '?'}, {' ', ' '},
};

#if VEXTRA_WINDOW_KEYS
Uint16 sdl_modifiers(const Held& held) {
  return static_cast<Uint16>((held.shift ? KMOD_LSHIFT : 0) | (held.ctrl ? KMOD_LCTRL : 0) |
                             (held.alt ? KMOD_LALT : 0));
}

// What the window host makes of a key pressed with the modifiers held, and of the text that
// SDL reports after it (empty: none), up to the key's release.
std::vector<Key> window_keys(SDL_Keycode sym, Uint16 mod, const std::string& text = "") {
  window::KeyEvents events;
  std::vector<Key> keys;
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  for (const Key& key : events.take(event).keys) keys.push_back(key);
  if (!text.empty()) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    text.copy(typed.text.text, sizeof typed.text.text - 1);
    for (const Key& key : events.take(typed).keys) keys.push_back(key);
  }
  event.type = SDL_KEYUP;
  for (const Key& key : events.take(event).keys) keys.push_back(key);
  return keys;
}
#endif

TEST(HostKeys, EveryNamedKeyWithItsModifiersGivesTheTablesCode) {
  for (const NativeName& native : kNativeNames) {
    for (const Held& held : kHeld) {
      const std::string want =
          codes_of(named_key(native.key, held_modifier(held.shift, held.ctrl, held.alt)));
      SCOPED_TRACE(trace(held) + native.page);
      EXPECT_EQ(codes_of(page_key(native.page, held)), want) << "page";
#if VEXTRA_WINDOW_KEYS
      EXPECT_EQ(codes_of(window_keys(native.window, sdl_modifiers(held))), want) << "window";
      if (native.keypad != 0) {
        EXPECT_EQ(codes_of(window_keys(native.keypad, sdl_modifiers(held))), want) << "keypad";
      }
#endif
    }
  }
}

TEST(HostKeys, KeysOfTheLayoutWithCtrlOrAltGiveTheirCodes) {
  for (const LayoutKey& layout : kLayoutKeys) {
    for (const bool shift : {false, true}) {
      const char typed = shift ? layout.shifted : layout.plain;
      for (const Held held : {Held{shift, true, false}, Held{shift, false, true}}) {
        const std::string want = codes_of(held.ctrl ? ctrl_character(typed) : alt_character(typed));
        SCOPED_TRACE(trace(held) + std::string(1, typed));
        EXPECT_EQ(codes_of(page_key(std::string(1, typed).c_str(), held)), want) << "page";
#if VEXTRA_WINDOW_KEYS
        // Ctrl+Shift+C is the window's copy key.
        if (held.ctrl && shift && layout.plain == 'c') continue;
        // SDL names the key by its unshifted character and reports the text it types after it.
        EXPECT_EQ(codes_of(window_keys(layout.plain, sdl_modifiers(held), std::string(1, typed))),
                  want)
            << "window";
#endif
      }
    }
  }
}

TEST(HostKeys, TypedCharactersAreTheirCodePageBytes) {
  for (char32_t ch = 32; ch < 127; ++ch) {
    const std::string typed(1, static_cast<char>(ch));
    const std::string want = codes_of(typed_character(ch));
    SCOPED_TRACE(typed);
    EXPECT_EQ(codes_of(page_key(typed.c_str(), {})), want) << "page";
    EXPECT_EQ(codes_of(page_key(typed.c_str(), {true, true, true})), want) << "page, AltGr";
#if VEXTRA_WINDOW_KEYS
    EXPECT_EQ(codes_of(window_keys(SDLK_UNKNOWN, 0, typed)), want) << "window";
    // AltGr: Ctrl with Alt, or the right Alt alone.
    EXPECT_EQ(codes_of(window_keys(SDLK_UNKNOWN, KMOD_LCTRL | KMOD_RALT, typed)), want);
    EXPECT_EQ(codes_of(window_keys(SDLK_UNKNOWN, KMOD_RALT, typed)), want);
#endif
  }
}

// The headless host's scripts carry the codes themselves: every code of the table, as its
// script bytes, is that key.
TEST(HostKeys, HeadlessScriptsCarryEveryCodeOfTheTable) {
  std::vector<Key> table;
  for (const NamedKeyRow& row : named_key_table())
    for (const std::optional<Key>& key : {row.plain, row.shift, row.ctrl, row.alt})
      if (key) table.push_back(*key);
  for (const LayoutKey& layout : kLayoutKeys)
    for (const std::optional<Key>& key :
         {ctrl_character(layout.plain), alt_character(layout.plain)})
      if (key) table.push_back(*key);
  for (const Key& key : table) {
    const std::string bytes = key.extended() ? std::string{'\0', static_cast<char>(key.scan)}
                                             : std::string(1, static_cast<char>(key.ch));
    const std::optional<ScriptEvent> event = decode_script_event(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(event) << codes(key);
    EXPECT_EQ(event->length, bytes.size());
    EXPECT_EQ(std::get<Key>(event->event), key) << codes(key);
  }
}

}  // namespace
}  // namespace vx
