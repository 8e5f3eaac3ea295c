#include "key_decoder.h"

#include <array>
#include <utility>

#include "cp437.h"

namespace vx::term {
namespace {

constexpr uint8_t kEsc = 27;

// Keys that libtermkey names, as the PC keyboard gives them. VT220 terminals and the Linux
// console send Find and Select from the keys where a PC has Home and End.
struct SymKey {
  TermKeySym sym;
  Key key;
};
constexpr std::array<SymKey, 18> kSymKeys = {{
    {TERMKEY_SYM_UP, {0, 72}},
    {TERMKEY_SYM_DOWN, {0, 80}},
    {TERMKEY_SYM_LEFT, {0, 75}},
    {TERMKEY_SYM_RIGHT, {0, 77}},
    {TERMKEY_SYM_HOME, {0, 71}},
    {TERMKEY_SYM_FIND, {0, 71}},
    {TERMKEY_SYM_END, {0, 79}},
    {TERMKEY_SYM_SELECT, {0, 79}},
    {TERMKEY_SYM_PAGEUP, {0, 73}},
    {TERMKEY_SYM_PAGEDOWN, {0, 81}},
    {TERMKEY_SYM_INSERT, {0, 82}},
    {TERMKEY_SYM_DELETE, {0, 83}},
    {TERMKEY_SYM_BACKSPACE, {8, 0}},
    {TERMKEY_SYM_DEL, {8, 0}},
    {TERMKEY_SYM_TAB, {9, 0}},
    {TERMKEY_SYM_ENTER, {13, 0}},
    {TERMKEY_SYM_ESCAPE, {kEsc, 0}},
    {TERMKEY_SYM_SPACE, {' ', 0}},
}};

constexpr uint8_t kScanF1 = 59;
constexpr uint8_t kScanShiftTab = 15;

// The code page 437 byte of a typed character; nothing for characters the PC cannot type.
// Bytes below 32 are control codes on the keyboard, so their glyphs (a heart is 3, Ctrl+C) are
// never typed.
std::optional<uint8_t> typed_byte(char32_t cp) {
  if (cp >= 32 && cp < 127) return static_cast<uint8_t>(cp);
  if (cp < 128) return std::nullopt;
  for (int b = 128; b < 256; ++b)
    if (kCp437Unicode[b] == cp) return static_cast<uint8_t>(b);
  return std::nullopt;
}

// Ctrl with a letter or one of @ [ \ ] ^ _ gives the control code, as on the PC; Ctrl+@ (0)
// would read as an extended key and is left out.
std::optional<uint8_t> control_byte(char32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= '_' && cp != '@'))
    return static_cast<uint8_t>(cp & 0x1F);
  return std::nullopt;
}

}  // namespace

KeyDecoder::KeyDecoder(const char* term)
    : termkey_(termkey_new_abstract(term ? term : "", TERMKEY_FLAG_UTF8 | TERMKEY_FLAG_CONVERTKP)) {
}

KeyDecoder::~KeyDecoder() {
  if (termkey_) termkey_destroy(termkey_);
}

void KeyDecoder::push(std::string_view bytes) {
  while (!bytes.empty()) {
    size_t taken = termkey_push_bytes(termkey_, bytes.data(), bytes.size());
    if (taken == 0 || taken == static_cast<size_t>(-1)) {
      // The buffer is full of bytes that are no key: make room by decoding them.
      decode();
      force();
      if (termkey_get_buffer_remaining(termkey_) == 0) return;
      continue;
    }
    bytes.remove_prefix(taken);
  }
}

std::optional<Key> KeyDecoder::next() {
  decode();
  if (ready_.empty()) return std::nullopt;
  Key key = ready_.front();
  ready_.pop_front();
  return key;
}

std::optional<int> KeyDecoder::private_mode(int mode) const {
  for (const auto& [m, state] : private_modes_)
    if (m == mode) return state;
  return std::nullopt;
}

int KeyDecoder::wait_ms() const {
  return termkey_get_waittime(termkey_);
}

void KeyDecoder::force() {
  TermKeyKey key{};
  if (partial_ && termkey_getkey_force(termkey_, &key) == TERMKEY_RES_KEY) take(key);
  partial_ = false;
  decode();
}

void KeyDecoder::decode() {
  for (;;) {
    TermKeyKey key{};
    TermKeyResult result = termkey_getkey(termkey_, &key);
    partial_ = result == TERMKEY_RES_AGAIN;
    if (result != TERMKEY_RES_KEY) return;
    take(key);
  }
}

void KeyDecoder::take(const TermKeyKey& key) {
  const bool alt = key.modifiers & TERMKEY_KEYMOD_ALT;
  const bool ctrl = key.modifiers & TERMKEY_KEYMOD_CTRL;
  std::optional<Key> pc;
  switch (key.type) {
    case TERMKEY_TYPE_UNICODE: {
      std::optional<uint8_t> byte =
          ctrl ? control_byte(key.code.codepoint) : typed_byte(key.code.codepoint);
      if (byte) pc = Key{*byte, 0};
      break;
    }
    case TERMKEY_TYPE_FUNCTION:
      if (key.code.number >= 1 && key.code.number <= 10)
        pc = Key{0, static_cast<uint8_t>(kScanF1 + key.code.number - 1)};
      break;
    case TERMKEY_TYPE_KEYSYM:
      if (key.code.sym == TERMKEY_SYM_TAB && (key.modifiers & TERMKEY_KEYMOD_SHIFT)) {
        pc = Key{0, kScanShiftTab};
        break;
      }
      for (const SymKey& entry : kSymKeys)
        if (entry.sym == key.code.sym) pc = entry.key;
      break;
    case TERMKEY_TYPE_UNKNOWN_CSI: {
      std::array<long, 16> args{};
      size_t count = args.size();
      unsigned long command = 0;
      if (termkey_interpret_csi(termkey_, &key, args.data(), &count, &command) == TERMKEY_RES_KEY &&
          command == (('?' << 8) | 'c')) {
        attributes_.assign(args.begin(), args.begin() + static_cast<long>(count));
        attributes_seen_ = true;
      }
      return;
    }
    case TERMKEY_TYPE_MODEREPORT: {
      int initial = 0, mode = 0, value = 0;
      if (termkey_interpret_modereport(termkey_, &key, &initial, &mode, &value) ==
              TERMKEY_RES_KEY &&
          initial == '?')
        private_modes_.emplace_back(mode, value);
      return;
    }
    default:
      // Mouse reports, cursor positions and the like: no key of the PC.
      return;
  }
  if (!pc) return;
  // Alt and a key reach the terminal program as Esc followed by the key; the PC program gets
  // them the same way rather than losing both.
  if (alt) ready_.push_back(Key{kEsc, 0});
  ready_.push_back(*pc);
}

}  // namespace vx::term
