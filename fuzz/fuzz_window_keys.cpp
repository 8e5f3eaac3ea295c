// The window host's key mapping on made-up SDL events, without a display: key presses and
// releases of any key with any modifiers, and typed text of any bytes (also without its NUL).
// Every key must be one that the PC keyboard gives, the copy key must reach no program, the text
// of a Ctrl or Alt key must not be typed as well, and every character typed must be one of the
// text's own, in order.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pc/code_page.h"
#include "pc/keys.h"
#include "services/hosts/window/key_events.h"
#include "services/hosts/window/key_map.h"

namespace {

// Past its end the input reads as zeros, so an event cut short is completed with zeros instead of
// dropped. pos_ stops at size_, which lets empty() end the caller's loop.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t next16() { return static_cast<uint16_t>(next() | next() << 8); }
  uint32_t next32() { return next16() | static_cast<uint32_t>(next16()) << 16; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Keys that the mapping knows, and some that it must leave alone.
constexpr std::array kSyms = {
    SDLK_RETURN,    SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB,     SDLK_UP,
    SDLK_DOWN,      SDLK_LEFT,     SDLK_RIGHT,  SDLK_HOME,      SDLK_END,     SDLK_PAGEUP,
    SDLK_PAGEDOWN,  SDLK_INSERT,   SDLK_DELETE, SDLK_KP_0,      SDLK_KP_1,    SDLK_KP_2,
    SDLK_KP_3,      SDLK_KP_4,     SDLK_KP_6,   SDLK_KP_7,      SDLK_KP_8,    SDLK_KP_9,
    SDLK_KP_PERIOD, SDLK_F1,       SDLK_F5,     SDLK_F10,       SDLK_F11,     SDLK_F12,
    SDLK_a,         SDLK_c,        SDLK_z,      SDLK_0,         SDLK_SPACE,   SDLK_LCTRL,
    SDLK_RSHIFT,    SDLK_LALT,     SDLK_MODE,   SDLK_CAPSLOCK,  SDLK_UNKNOWN, SDLK_KP_5,
    SDLK_x,         SDLK_y,        SDLK_2,      SDLK_6,         SDLK_MINUS,   SDLK_LEFTBRACKET,
    SDLK_F2,        SDLK_F8,       SDLK_RALT,   SDLK_RCTRL,     SDLK_EQUALS,  SDLK_BACKQUOTE,
};

// Whether the PC keyboard gives the key: a code of the key table, or of a character key with
// Ctrl or Alt (the characters' own codes are checked as typed text).
bool pc_key_code(const vx::Key& key) {
  static const std::vector<vx::Key> codes = [] {
    std::vector<vx::Key> all;
    for (const vx::NamedKeyRow& row : vx::named_key_table())
      for (const std::optional<vx::Key>& code : {row.plain, row.shift, row.ctrl, row.alt})
        if (code) all.push_back(*code);
    for (char32_t ch = 0; ch < 128; ++ch)
      for (const std::optional<vx::Key>& code : {vx::ctrl_character(ch), vx::alt_character(ch)})
        if (code) all.push_back(*code);
    return all;
  }();
  return std::find(codes.begin(), codes.end(), key) != codes.end();
}

// Handles code points below 0x10000, enough for code page 437; a larger one would need a fourth
// byte. U+00E9 gives C3 A9, U+2592 gives E2 96 92.
std::string utf8_of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

void check_typed(std::string_view text, const vx::window::KeyInput& input) {
  size_t from = 0;
  // Searching on from the last match makes order count and gives a repeated character its own
  // occurrence: for the text "ab", keys a, b pass, while b, a abort because no a follows the b.
  for (const vx::Key& key : input.keys) {
    if (key.ch == 0 || key.scan != 0) std::abort();
    const char32_t shown = vx::kCp437Unicode[key.ch];
    const size_t at = text.find(utf8_of(shown), from);
    if (at == std::string_view::npos) std::abort();
    from = at + utf8_of(shown).size();
  }
  // A key or an unshowable character uses up at least one byte of text, which bounds the two
  // counts together.
  if (input.keys.size() + static_cast<size_t>(input.unshowable) > text.size()) std::abort();
  const bool plain =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  // Printable ASCII must come through whole, one key per byte. Empty text counts as plain too and
  // must give no keys.
  if (plain && (input.keys.size() != text.size() || input.unshowable != 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  vx::window::KeyEvents events;
  bool after_control = false;
  while (!bytes.empty()) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    const uint8_t op = bytes.next();
    switch (op % 4) {
      case 0:
      case 1: {
        event.type = op % 4 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
        const uint8_t pick = bytes.next();
        event.key.keysym.sym =
            pick < 200 ? kSyms[pick % kSyms.size()] : static_cast<SDL_Keycode>(bytes.next32());
        event.key.keysym.mod = bytes.next16();
        event.key.repeat = bytes.next() & 1;
        break;
      }
      case 2: {
        event.type = SDL_TEXTINPUT;
        const size_t length = std::min<size_t>(bytes.next() % 40, sizeof event.text.text);
        for (size_t i = 0; i < length; ++i) event.text.text[i] = static_cast<char>(bytes.next());
        break;
      }
      default:
        event.type = bytes.next32();
        break;
    }
    const vx::window::KeyInput input = events.take(event);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      after_control = vx::window::layout_key_gives_code(event.key.keysym.mod);
    }
    if (event.type == SDL_KEYUP) {
      if (!input.keys.empty() || input.unshowable != 0 || input.copy) std::abort();
    } else if (event.type == SDL_KEYDOWN) {
      if (input.copy != vx::window::KeyEvents::is_copy(event.key.keysym)) std::abort();
      if (input.copy && !input.keys.empty()) std::abort();
      if (input.unshowable != 0 || input.keys.size() > 1) std::abort();
      for (const vx::Key& key : input.keys)
        if (!pc_key_code(key)) std::abort();
    } else if (event.type == SDL_TEXTINPUT) {
      const char* text = event.text.text;
      const size_t length = std::find(text, text + sizeof event.text.text, '\0') - text;
      if (after_control && (!input.keys.empty() || input.unshowable != 0)) std::abort();
      if (!after_control) check_typed(std::string_view(text, length), input);
    } else if (!input.keys.empty() || input.unshowable != 0 || input.copy) {
      std::abort();
    }
  }
  return 0;
}
