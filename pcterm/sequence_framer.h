// Cuts the bytes that a terminal sends into whole units (a character, an escape sequence, Esc
// and a key), whatever the reads in between, so that nothing decodes half a sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx::pcterm {

struct Unit {
  enum class Kind {
    byte,         // one byte below 128: a character or a control code
    character,    // a UTF-8 character of more than one byte
    invalid,      // bytes that are no UTF-8 character
    esc,          // Esc alone
    alt,          // Esc and one byte below 128 (a key with Alt)
    sequence,     // a CSI or SS3 sequence that may name a key, in its 7-bit form
    linux_fkey,   // the Linux console's F1..F5 (ESC [ [ A..E); bytes holds the letter
    attributes,   // a device attributes answer (CSI ? ... c); bytes holds the parameters
    mode_report,  // a DEC private mode report (CSI ? mode ; value $ y); bytes holds them
    mouse,        // an SGR mouse report (CSI < code ; column ; row M or m); bytes holds
                  // what follows the '<'
  };
  Kind kind;
  std::string bytes;
};

// A state machine over the bytes. Sequences that name no key (mouse reports but the SGR ones,
// strings such as
// OSC, DCS and APC, CSI with intermediate bytes, private CSI) are dropped whole, except the
// terminal's answers that the host asks for.
class SequenceFramer {
 public:
  void feed(std::uint8_t byte, std::vector<Unit>& out);
  // No more bytes came in time: what is pending is taken as it stands (Esc alone is Esc).
  void force(std::vector<Unit>& out);
  // A unit has begun and is not whole yet.
  bool pending() const { return state_ != State::ground; }

 private:
  enum class State {
    ground,
    esc,          // after ESC
    csi,          // in a CSI sequence, kept in text_
    csi_discard,  // in a CSI sequence too long to be a key
    linux_fkey,   // after ESC [ [
    mouse,        // after ESC [ M: three bytes follow
    ss3,          // after ESC O, kept in text_
    string,       // in OSC, DCS, APC, PM or SOS, up to BEL or ESC backslash
    string_esc,   // ESC inside a string
    utf8,         // inside a UTF-8 character, kept in text_
  };

  void ground(std::uint8_t byte, std::vector<Unit>& out);
  void after_esc(std::uint8_t byte, std::vector<Unit>& out);
  void in_csi(std::uint8_t byte, std::vector<Unit>& out);
  void in_ss3(std::uint8_t byte, std::vector<Unit>& out);
  void in_utf8(std::uint8_t byte, std::vector<Unit>& out);
  void finish_csi(std::vector<Unit>& out);
  void start_string(std::uint8_t introducer);
  void reset();

  State state_ = State::ground;
  std::string text_;
  std::size_t utf8_left_ = 0;
  bool alt_ = false;             // the UTF-8 character follows an ESC
  std::uint8_t introducer_ = 0;  // of the string, for Alt and that key
  std::size_t string_length_ = 0;
  int mouse_left_ = 0;
};

}  // namespace vx::pcterm
