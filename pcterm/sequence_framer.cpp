#include "pcterm/sequence_framer.h"

#include <string_view>

namespace vx::pcterm {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
// The 8-bit forms of CSI and SS3; a terminal in 8-bit mode sends them for keys.
constexpr std::uint8_t kCsi8 = 0x9B;
constexpr std::uint8_t kSs3_8 = 0x8F;
// No key sends a longer CSI sequence; one that goes on is dropped as it comes.
constexpr std::size_t kLongestSequence = 32;

bool is_parameter(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool is_intermediate(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}
bool is_final(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}
bool is_continuation(std::uint8_t b) {
  return (b & 0xC0) == 0x80;
}
// The bytes that follow a UTF-8 lead byte; 0 for a byte that leads nothing.
std::size_t continuation_count(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return 1;
  if (b >= 0xE0 && b <= 0xEF) return 2;
  if (b >= 0xF0 && b <= 0xF4) return 3;
  return 0;
}
// ESC and these start a string that ends at BEL or ESC backslash: DCS, SOS, OSC, PM and APC.
bool starts_string(std::uint8_t b) {
  return b == 'P' || b == 'X' || b == ']' || b == '^' || b == '_';
}
// The parameters of a key's sequence: at most three numbers (the key, the modifiers and the
// event type of the longest forms), each short enough for any code point. libtermkey reads
// nothing else safely (it crashes on some longer forms), and no keyboard sends them.
bool in_key_form(std::string_view parameters) {
  int fields = 1;
  int digits = 0;
  for (char c : parameters) {
    if (c == ';') {
      ++fields;
      digits = 0;
    } else if (c < '0' || c > '9' || ++digits > 7) {
      return false;
    }
  }
  return fields <= 3;
}
bool starts_string_8bit(std::uint8_t b) {
  return b == 0x90 || b == 0x98 || b == 0x9D || b == 0x9E || b == 0x9F;
}

}  // namespace

void SequenceFramer::reset() {
  state_ = State::ground;
  text_.clear();
  alt_ = false;
}

void SequenceFramer::feed(std::uint8_t byte, std::vector<Unit>& out) {
  switch (state_) {
    case State::ground:
      ground(byte, out);
      return;
    case State::esc:
      after_esc(byte, out);
      return;
    case State::csi:
      in_csi(byte, out);
      return;
    case State::csi_discard:
      if (is_parameter(byte) || is_intermediate(byte)) return;
      reset();
      // A final byte ends the sequence; anything else broke it off and counts on its own.
      if (!is_final(byte)) ground(byte, out);
      return;
    case State::linux_fkey:
      reset();
      if (byte >= 'A' && byte <= 'E') {
        out.push_back({Unit::Kind::linux_fkey, std::string(1, static_cast<char>(byte))});
      } else if (!is_final(byte)) {
        ground(byte, out);
      }
      return;
    case State::mouse:
      if (--mouse_left_ == 0) reset();
      return;
    case State::ss3:
      in_ss3(byte, out);
      return;
    case State::string:
      if (byte == kBel) {
        reset();
      } else if (byte == kEsc) {
        state_ = State::string_esc;
      } else {
        ++string_length_;
      }
      return;
    case State::string_esc:
      reset();
      // ESC that is not the end of the string starts something new.
      if (byte != '\\') {
        state_ = State::esc;
        after_esc(byte, out);
      }
      return;
    case State::utf8:
      in_utf8(byte, out);
      return;
  }
}

void SequenceFramer::ground(std::uint8_t byte, std::vector<Unit>& out) {
  if (byte == kEsc) {
    state_ = State::esc;
  } else if (byte == kCsi8) {
    state_ = State::csi;
    text_ = "\033[";
  } else if (byte == kSs3_8) {
    state_ = State::ss3;
    text_ = "\033O";
  } else if (starts_string_8bit(byte)) {
    start_string(0);
  } else if (byte < 0x80) {
    out.push_back({Unit::Kind::byte, std::string(1, static_cast<char>(byte))});
  } else if (std::size_t count = continuation_count(byte); count > 0) {
    state_ = State::utf8;
    text_.assign(1, static_cast<char>(byte));
    utf8_left_ = count;
  } else {
    out.push_back({Unit::Kind::invalid, std::string(1, static_cast<char>(byte))});
  }
}

void SequenceFramer::after_esc(std::uint8_t byte, std::vector<Unit>& out) {
  if (byte == '[') {
    state_ = State::csi;
    text_ = "\033[";
  } else if (byte == 'O') {
    state_ = State::ss3;
    text_ = "\033O";
  } else if (starts_string(byte)) {
    start_string(byte);
  } else if (byte == kEsc) {
    // Esc pressed twice: the first one is Esc, the second may start anything.
    out.push_back({Unit::Kind::esc, {}});
  } else if (byte < 0x80) {
    reset();
    out.push_back({Unit::Kind::alt, std::string(1, static_cast<char>(byte))});
  } else if (std::size_t count = continuation_count(byte); count > 0) {
    state_ = State::utf8;
    text_.assign(1, static_cast<char>(byte));
    utf8_left_ = count;
    alt_ = true;
  } else {
    reset();
  }
}

void SequenceFramer::start_string(std::uint8_t introducer) {
  state_ = State::string;
  text_.clear();
  introducer_ = introducer;
  string_length_ = 0;
}

void SequenceFramer::in_csi(std::uint8_t byte, std::vector<Unit>& out) {
  if (text_.size() == 2 && byte == '[') {
    state_ = State::linux_fkey;
    text_.clear();
    return;
  }
  if (text_.size() == 2 && byte == 'M') {
    // A mouse report of the oldest form: three raw bytes follow.
    state_ = State::mouse;
    mouse_left_ = 3;
    text_.clear();
    return;
  }
  const bool after_intermediate = is_intermediate(static_cast<std::uint8_t>(text_.back()));
  if (is_final(byte)) {
    text_ += static_cast<char>(byte);
    finish_csi(out);
  } else if (is_intermediate(byte) || (is_parameter(byte) && !after_intermediate)) {
    text_ += static_cast<char>(byte);
    if (text_.size() > kLongestSequence) {
      state_ = State::csi_discard;
      text_.clear();
    }
  } else {
    // Not a sequence after all: drop what came, and take the byte on its own.
    reset();
    if (byte == kEsc || byte < 0x20 || byte >= 0x80) {
      ground(byte, out);
    } else {
      state_ = State::csi_discard;
    }
  }
}

void SequenceFramer::finish_csi(std::vector<Unit>& out) {
  const std::string body = text_.substr(2, text_.size() - 3);
  const char final_byte = text_.back();
  reset();
  bool intermediates = false;
  for (char c : body)
    intermediates = intermediates || is_intermediate(static_cast<std::uint8_t>(c));
  const bool private_form = !body.empty() && body[0] >= 0x3C && body[0] <= 0x3F;
  if (private_form && body[0] == '?' && final_byte == 'c' && !intermediates) {
    out.push_back({Unit::Kind::attributes, body.substr(1)});
  } else if (private_form && body[0] == '?' && final_byte == 'y' && body.size() > 2 &&
             body.back() == '$' && body.find('$') == body.size() - 1) {
    out.push_back({Unit::Kind::mode_report, body.substr(1, body.size() - 2)});
  } else if (private_form && body[0] == '<' && (final_byte == 'M' || final_byte == 'm') &&
             !intermediates) {
    out.push_back({Unit::Kind::mouse, body.substr(1) + final_byte});
  } else if (!private_form && !intermediates && in_key_form(body)) {
    out.push_back({Unit::Kind::sequence, "\033[" + body + final_byte});
  }
  // Anything else (intermediate bytes, private forms, other parameters) is no key of a keyboard.
}

void SequenceFramer::in_ss3(std::uint8_t byte, std::vector<Unit>& out) {
  if (is_parameter(byte) && text_.size() < kLongestSequence) {
    text_ += static_cast<char>(byte);
    return;
  }
  if (is_final(byte) && !in_key_form(std::string_view(text_).substr(2))) {
    reset();
    return;
  }
  if (is_final(byte)) {
    // Old terminals send a modifier between SS3 and the key (ESC O 5 A); the CSI form with the
    // parameter 1 says the same.
    std::string sequence = text_.size() > 2 ? "\033[1;" + text_.substr(2) : text_;
    sequence += static_cast<char>(byte);
    reset();
    out.push_back({Unit::Kind::sequence, sequence});
    return;
  }
  reset();
  ground(byte, out);
}

void SequenceFramer::in_utf8(std::uint8_t byte, std::vector<Unit>& out) {
  if (!is_continuation(byte)) {
    // The character broke off: its bytes so far are none, and this byte counts on its own.
    if (!alt_) out.push_back({Unit::Kind::invalid, text_});
    reset();
    ground(byte, out);
    return;
  }
  text_ += static_cast<char>(byte);
  if (--utf8_left_ > 0) return;
  const bool alt = alt_;
  std::string character = text_;
  reset();
  // Alt with a character beyond ASCII gives nothing on the PC.
  if (!alt) out.push_back({Unit::Kind::character, character});
}

void SequenceFramer::force(std::vector<Unit>& out) {
  const State state = state_;
  const std::string text = text_;
  const std::size_t string_length = string_length_;
  const std::uint8_t introducer = introducer_;
  const bool alt = alt_;
  reset();
  switch (state) {
    case State::esc:
      out.push_back({Unit::Kind::esc, {}});
      break;
    case State::csi:
    case State::ss3:
      // ESC [ or ESC O alone was Alt and that key; a longer piece was a sequence cut off.
      if (text.size() == 2) out.push_back({Unit::Kind::alt, text.substr(1)});
      break;
    case State::string:
      if (string_length == 0 && introducer != 0)
        out.push_back({Unit::Kind::alt, std::string(1, static_cast<char>(introducer))});
      break;
    case State::string_esc:
      out.push_back({Unit::Kind::esc, {}});
      break;
    case State::utf8:
      if (!alt) out.push_back({Unit::Kind::invalid, text});
      break;
    case State::linux_fkey:
      out.push_back({Unit::Kind::alt, "["});
      break;
    case State::ground:
    case State::csi_discard:
    case State::mouse:
      break;
  }
}

}  // namespace vx::pcterm
