// The terminal's key sequences, in the forms that xterm, VT220, rxvt, the Linux console and tmux
// send, as the PC key codes that the programs receive.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::term {
namespace {

std::vector<Key> decode(const char* term, const std::string& bytes) {
  KeyDecoder decoder(term);
  EXPECT_TRUE(decoder.ok());
  decoder.push(bytes);
  std::vector<Key> keys;
  for (;;) {
    if (std::optional<Key> key = decoder.next()) {
      keys.push_back(*key);
    } else if (decoder.waiting_for_more()) {
      decoder.force();  // as after the short wait
    } else {
      return keys;
    }
  }
}

std::string codes(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    if (!text.empty()) text += ' ';
    text += std::to_string(key.ch);
    if (key.extended()) text += ":" + std::to_string(key.scan);
  }
  return text;
}

struct Case {
  const char* term;
  std::string bytes;
  const char* keys;
};

TEST(KeyDecoder, SequencesOfCommonTerminalsGivePcCodes) {
  const std::vector<Case> cases = {
      // Arrows: normal and application cursor mode, with and without modifiers.
      {"xterm", "\033[A\033[B\033[C\033[D", "0:72 0:80 0:77 0:75"},
      {"xterm", "\033OA\033OB\033OC\033OD", "0:72 0:80 0:77 0:75"},
      {"xterm", "\033[1;5A\033[1;2D", "0:72 0:75"},
      // Home and End: xterm's two forms, VT220 and the Linux console (Find, Select), rxvt.
      {"xterm", "\033[H\033[F\033OH\033OF", "0:71 0:79 0:71 0:79"},
      {"vt220", "\033[1~\033[4~", "0:71 0:79"},
      {"linux", "\033[1~\033[4~", "0:71 0:79"},
      {"rxvt", "\033[7~\033[8~", "0:71 0:79"},
      // The editing block.
      {"xterm", "\033[5~\033[6~\033[2~\033[3~", "0:73 0:81 0:82 0:83"},
      // F1..F10: xterm, VT220/rxvt, the Linux console.
      {"xterm", "\033OP\033OQ\033OR\033OS\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~",
       "0:59 0:60 0:61 0:62 0:63 0:64 0:65 0:66 0:67 0:68"},
      {"rxvt", "\033[11~\033[12~\033[13~\033[14~\033[15~", "0:59 0:60 0:61 0:62 0:63"},
      {"linux", "\033[[A\033[[B\033[[C\033[[D\033[[E", "0:59 0:60 0:61 0:62 0:63"},
      // tmux, with its own terminal names.
      {"tmux-256color", "\033OA\033[1~\033[4~\033OP\033[5~", "0:72 0:71 0:79 0:59 0:73"},
      {"screen", "\033[A\033[3~\033[21~", "0:72 0:83 0:68"},
      // Enter, Tab, both Backspaces, Ctrl+C and other control keys.
      {"xterm", "\r\t\x7f\x08\x03\x01\x1a", "13 9 8 8 3 1 26"},
      // Shift+Tab is the PC's extended 15.
      {"xterm", "\033[Z", "0:15"},
      // Printable characters; other characters as their code page 437 byte, or nothing.
      {"xterm", "aZ 7~", "97 90 32 55 126"},
      {"xterm", "\xC3\xA9\xC3\x84\xE2\x96\x91\xC2\xA0", "130 142 176 255"},
      {"xterm", "\xE2\x82\xAC\xE2\x98\xBAx", "120"},
      // Esc alone, and Alt with a key (Esc, then the key).
      {"xterm", "\033", "27"},
      {"xterm", "\033x", "27 120"},
      {"xterm", "\033\033[A", "27 0:72"},
      // No terminal name, no terminfo: the common ANSI forms still work.
      {nullptr, "\033[A\033OP\033[3~\r", "0:72 0:59 0:83 13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term ? c.term : "(none)") + " " + testing::PrintToString(c.bytes));
    EXPECT_EQ(codes(decode(c.term, c.bytes)), c.keys);
  }
}

TEST(KeyDecoder, EscAloneWaitsForTheRestOfASequence) {
  KeyDecoder decoder("xterm");
  decoder.push("\033");
  EXPECT_FALSE(decoder.next());
  EXPECT_TRUE(decoder.waiting_for_more());
  EXPECT_GT(decoder.wait_ms(), 0);
  // The rest comes in time: one key, not Esc and three characters.
  decoder.push("[A");
  EXPECT_EQ(codes({*decoder.next()}), "0:72");
  EXPECT_FALSE(decoder.next());
  EXPECT_FALSE(decoder.waiting_for_more());
}

TEST(KeyDecoder, AnswersOfTheTerminalAreNoKeys) {
  KeyDecoder decoder("xterm");
  decoder.push("a\033[?80;2$y\033[?63;1;2;4;6c");
  EXPECT_EQ(codes({*decoder.next()}), "97");
  EXPECT_FALSE(decoder.next());
  ASSERT_TRUE(decoder.device_attributes_seen());
  EXPECT_EQ(decoder.device_attributes(), (std::vector<long>{63, 1, 2, 4, 6}));
  EXPECT_EQ(decoder.private_mode(80), 2);
  EXPECT_FALSE(decoder.private_mode(1070));
}

}  // namespace
}  // namespace vx::term
