#include "pcterm/key_decoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace vx::pcterm {
namespace {

// Without a TERM the decoder still knows the ANSI forms that nearly every terminal sends.
const char* terminal_name(const char* term) {
  return term != nullptr && *term ? term : "dumb";
}

// The keys that libtermkey names, as the table's keys. VT220 terminals and the Linux console
// send Find and Select from the keys where a PC has Home and End; terminals send 127 or 8 for
// Backspace, which libtermkey names DEL or Backspace depending on the terminal.
struct SymName {
  TermKeySym sym;
  NamedKey key;
};
constexpr SymName kSymNames[] = {
    {TERMKEY_SYM_UP, NamedKey::up},
    {TERMKEY_SYM_DOWN, NamedKey::down},
    {TERMKEY_SYM_LEFT, NamedKey::left},
    {TERMKEY_SYM_RIGHT, NamedKey::right},
    {TERMKEY_SYM_HOME, NamedKey::home},
    {TERMKEY_SYM_FIND, NamedKey::home},
    {TERMKEY_SYM_END, NamedKey::end},
    {TERMKEY_SYM_SELECT, NamedKey::end},
    {TERMKEY_SYM_PAGEUP, NamedKey::page_up},
    {TERMKEY_SYM_PAGEDOWN, NamedKey::page_down},
    {TERMKEY_SYM_INSERT, NamedKey::insert},
    {TERMKEY_SYM_DELETE, NamedKey::del},
    {TERMKEY_SYM_BACKSPACE, NamedKey::backspace},
    {TERMKEY_SYM_DEL, NamedKey::backspace},
    {TERMKEY_SYM_TAB, NamedKey::tab},
    {TERMKEY_SYM_ENTER, NamedKey::enter},
    {TERMKEY_SYM_ESCAPE, NamedKey::escape},
};

constexpr NamedKey kFunctionKeys[] = {
    NamedKey::f1, NamedKey::f2, NamedKey::f3, NamedKey::f4,  NamedKey::f5,  NamedKey::f6,
    NamedKey::f7, NamedKey::f8, NamedKey::f9, NamedKey::f10, NamedKey::f11, NamedKey::f12,
};

Modifier modifier_of(int modifiers) {
  if (modifiers & TERMKEY_KEYMOD_ALT) return Modifier::alt;
  if (modifiers & TERMKEY_KEYMOD_CTRL) return Modifier::ctrl;
  if (modifiers & TERMKEY_KEYMOD_SHIFT) return Modifier::shift;
  return Modifier::none;
}

// The terminfo entries of xterm and the terminals that copy it name F1..F12 with Shift F13..F24,
// with Ctrl F25..F36, with Ctrl+Shift F37..F48, with Alt F49..F60 and with Alt+Shift F61..F63.
std::optional<Key> function_key(int number, int modifiers) {
  if (number < 1 || number > 63) return std::nullopt;
  constexpr int kModifierBits[] = {0,
                                   TERMKEY_KEYMOD_SHIFT,
                                   TERMKEY_KEYMOD_CTRL,
                                   TERMKEY_KEYMOD_CTRL | TERMKEY_KEYMOD_SHIFT,
                                   TERMKEY_KEYMOD_ALT,
                                   TERMKEY_KEYMOD_ALT | TERMKEY_KEYMOD_SHIFT};
  const int group = (number - 1) / 12;
  return named_key(kFunctionKeys[(number - 1) % 12], modifier_of(modifiers | kModifierBits[group]));
}

std::optional<Key> symbol_key(TermKeySym sym, int modifiers) {
  // Space, as libtermkey names it when a sequence reports it with modifiers (CSI 32;5u).
  if (sym == TERMKEY_SYM_SPACE) {
    if (modifiers & TERMKEY_KEYMOD_ALT) return alt_character(' ');
    if (modifiers & TERMKEY_KEYMOD_CTRL) return ctrl_character(' ');
    return character_key(' ');
  }
  for (const SymName& entry : kSymNames)
    if (entry.sym == sym) return named_key(entry.key, modifier_of(modifiers));
  return std::nullopt;
}

// A character that a sequence reports with its modifiers (CSI u forms).
std::optional<Key> reported_character(long codepoint, int modifiers) {
  if (codepoint < 0) return std::nullopt;
  const auto ch = static_cast<char32_t>(codepoint);
  if (modifiers & TERMKEY_KEYMOD_ALT) return alt_character(ch);
  if (modifiers & TERMKEY_KEYMOD_CTRL) return ctrl_character(ch);
  return typed_character(ch);
}

// CSI u and CSI ~ sequences name their key by the number in their first parameter (the
// character's code, the key's number); when that parameter is empty, libtermkey 0.22 hands back
// a key whose symbol it never set (ESC [ ; 5 u) or reads the number from memory it never set
// (ESC [ u, ESC [ ~) and makes some key of it. xterm's form for a modified character,
// ESC [ 27 ; modifiers ; code ~, needs all three numbers: with fewer, libtermkey reads the
// missing ones from memory it never set, so the key would depend on what came before.
bool names_no_key(const std::string& sequence) {
  const bool csi = sequence.size() >= 3 && sequence[1] == '[';
  const char final_byte = sequence.back();
  if (!csi || (final_byte != 'u' && final_byte != '~')) return false;
  const std::string_view parameters(sequence.data() + 2, sequence.size() - 3);
  if (parameters.empty() || parameters[0] == ';') return true;
  const bool other_key = final_byte == '~' && parameters.substr(0, parameters.find(';')) == "27";
  return other_key && std::count(parameters.begin(), parameters.end(), ';') < 2;
}

// An enumeration that libtermkey filled in, read as a number: a key it left half made must not
// be read as a value outside the enumeration.
template <typename Enum>
int as_number(const Enum& value) {
  static_assert(sizeof(Enum) == sizeof(int));
  int number = 0;
  std::memcpy(&number, &value, sizeof number);
  return number;
}

std::optional<Key> pc_key(const TermKeyKey& key) {
  switch (as_number(key.type)) {
    case TERMKEY_TYPE_UNICODE:
      return reported_character(key.code.codepoint, key.modifiers);
    case TERMKEY_TYPE_KEYSYM: {
      const int sym = as_number(key.code.sym);
      if (sym <= TERMKEY_SYM_NONE || sym >= TERMKEY_N_SYMS) return std::nullopt;
      return symbol_key(static_cast<TermKeySym>(sym), key.modifiers);
    }
    case TERMKEY_TYPE_FUNCTION:
      return function_key(key.code.number, key.modifiers);
    default:
      // Mouse reports, cursor positions and the like: no key of the PC.
      return std::nullopt;
  }
}

// The code point of one UTF-8 character of two to four bytes.
char32_t decode_utf8(const std::string& bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  char32_t cp = lead & (bytes.size() == 2 ? 0x1F : bytes.size() == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < bytes.size(); ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  return cp;
}

std::vector<long> numbers(std::string_view text) {
  std::vector<long> values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    long value = 0;
    std::from_chars(text.data(), text.data() + end, value);
    values.push_back(value);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return values;
}

}  // namespace

// The decoder reads nothing and writes nothing itself: the bytes are pushed to it, so the
// terminal gets no keypad switch and its cursor keys stay in the mode they were.
KeyDecoder::KeyDecoder(const char* term)
    : termkey_(termkey_new_abstract(terminal_name(term), TERMKEY_FLAG_UTF8 |
                                                             TERMKEY_FLAG_CONVERTKP |
                                                             TERMKEY_FLAG_NOTERMIOS)) {}

void KeyDecoder::reset() {
  framer_ = SequenceFramer{};
  units_.clear();
  ready_.clear();
  attributes_seen_ = false;
  attributes_.clear();
  private_modes_.clear();
  // libtermkey gets whole sequences only and each is read to its end, so its buffer is empty
  // between sequences; what might be left goes.
  if (termkey_) {
    TermKeyKey key{};
    while (termkey_getkey_force(termkey_.get(), &key) == TERMKEY_RES_KEY) {
    }
  }
}

void KeyDecoder::push(std::string_view bytes) {
  for (char byte : bytes) {
    framer_.feed(static_cast<std::uint8_t>(byte), units_);
    for (const Unit& unit : units_) take(unit);
    units_.clear();
  }
}

void KeyDecoder::force() {
  framer_.force(units_);
  for (const Unit& unit : units_) take(unit);
  units_.clear();
}

std::optional<KeyEvent> KeyDecoder::next() {
  while (std::optional<std::variant<KeyEvent, MouseReport>> input = next_input())
    if (const KeyEvent* key = std::get_if<KeyEvent>(&*input)) return *key;
  return std::nullopt;
}

std::optional<std::variant<KeyEvent, MouseReport>> KeyDecoder::next_input() {
  if (ready_.empty()) return std::nullopt;
  std::variant<KeyEvent, MouseReport> input = ready_.front();
  ready_.pop_front();
  return input;
}

int KeyDecoder::wait_ms() const {
  return termkey_ ? termkey_get_waittime(termkey_.get()) : 50;
}

std::optional<int> KeyDecoder::private_mode(int mode) const {
  for (const auto& [m, state] : private_modes_)
    if (m == mode) return state;
  return std::nullopt;
}

void KeyDecoder::deliver(std::optional<Key> key) {
  if (key) ready_.push_back(KeyEvent{*key, false});
}

void KeyDecoder::take(const Unit& unit) {
  switch (unit.kind) {
    case Unit::Kind::byte:
      deliver(ascii_key(static_cast<std::uint8_t>(unit.bytes[0])));
      return;
    case Unit::Kind::character:
      if (std::optional<Key> key = typed_character(decode_utf8(unit.bytes))) {
        deliver(key);
      } else {
        ready_.push_back(KeyEvent{{}, true});
      }
      return;
    case Unit::Kind::invalid:
      ready_.push_back(KeyEvent{{}, true});
      return;
    case Unit::Kind::esc:
      deliver(named_key(NamedKey::escape, Modifier::none));
      return;
    case Unit::Kind::alt: {
      const auto byte = static_cast<std::uint8_t>(unit.bytes[0]);
      if (byte == '\r') {
        deliver(named_key(NamedKey::enter, Modifier::alt));
      } else if (byte == '\t') {
        deliver(named_key(NamedKey::tab, Modifier::alt));
      } else if (byte == 8 || byte == 127) {
        deliver(named_key(NamedKey::backspace, Modifier::alt));
      } else if (byte >= 32) {
        deliver(alt_character(byte));
      }
      // Alt with Ctrl and a letter gives nothing on the PC.
      return;
    }
    case Unit::Kind::linux_fkey:
      deliver(named_key(kFunctionKeys[unit.bytes[0] - 'A'], Modifier::none));
      return;
    case Unit::Kind::sequence:
      take_sequence(unit.bytes);
      return;
    case Unit::Kind::attributes:
      attributes_ = numbers(unit.bytes);
      attributes_seen_ = true;
      return;
    case Unit::Kind::mouse:
      if (std::optional<MouseReport> report = parse_sgr_mouse(unit.bytes))
        ready_.push_back(*report);
      return;
    case Unit::Kind::mode_report: {
      const std::vector<long> values = numbers(unit.bytes);
      if (values.size() == 2)
        private_modes_.emplace_back(static_cast<int>(values[0]), static_cast<int>(values[1]));
      return;
    }
  }
}

// libtermkey knows what each terminal's sequences mean; it gets whole sequences only, one at a
// time, and a sequence that it does not read as exactly one key is no key.
void KeyDecoder::take_sequence(const std::string& sequence) {
  if (!termkey_ || names_no_key(sequence)) return;
  TermKey* const termkey = termkey_.get();
  termkey_push_bytes(termkey, sequence.data(), sequence.size());
  std::vector<TermKeyKey> keys;
  for (;;) {
    TermKeyKey key{};
    TermKeyResult result = termkey_getkey(termkey, &key);
    if (result == TERMKEY_RES_AGAIN) result = termkey_getkey_force(termkey, &key);
    if (result != TERMKEY_RES_KEY) break;
    keys.push_back(key);
  }
  if (keys.size() == 1) deliver(pc_key(keys[0]));
}

}  // namespace vx::pcterm
