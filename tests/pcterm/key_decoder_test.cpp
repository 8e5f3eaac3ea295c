// The PC keyboard decoder: the forms that xterm, VT220, rxvt, the Linux console and tmux send,
// as the PC key codes that the programs receive; sequences that are no key; and bytes split
// anywhere across reads.
#include "pcterm/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::pcterm {
namespace {

// The keys that `bytes` give, pushed in pieces of `piece` bytes (0: at once), as after a short
// wait once nothing more comes: "0:72" for an extended key, "27" for a character, "beep" for a
// character that the PC cannot type.
std::string decode(const char* term, const std::string& bytes, std::size_t piece = 0) {
  KeyDecoder decoder(term);
  EXPECT_TRUE(decoder.ok());
  std::string text;
  auto take = [&] {
    while (std::optional<KeyEvent> event = decoder.next()) {
      if (!text.empty()) text += ' ';
      if (event->refused) {
        text += "beep";
        continue;
      }
      text += std::to_string(event->key.ch);
      if (event->key.extended()) text += ":" + std::to_string(event->key.scan);
    }
  };
  const std::size_t step = piece == 0 ? bytes.size() : piece;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    decoder.push(std::string_view(bytes).substr(at, step));
    take();
  }
  if (decoder.waiting_for_more()) decoder.force();
  take();
  return text;
}

struct Case {
  const char* term;
  std::string bytes;
  const char* keys;
};

const std::vector<Case>& common_terminal_cases() {
  static const std::vector<Case> cases = {
      // Arrows: normal and application cursor mode; Shift leaves them as they are.
      {"xterm", "\033[A\033[B\033[C\033[D", "0:72 0:80 0:77 0:75"},
      {"xterm", "\033OA\033OB\033OC\033OD", "0:72 0:80 0:77 0:75"},
      {"xterm", "\033[1;2A\033[1;2D", "0:72 0:75"},
      // Home and End: xterm's two forms, VT220 and the Linux console (Find, Select), rxvt.
      {"xterm", "\033[H\033[F\033OH\033OF", "0:71 0:79 0:71 0:79"},
      {"vt220", "\033[1~\033[4~\033[5~\033[6~\033[B\033OB", "0:71 0:79 0:73 0:81 0:80 0:80"},
      {"linux", "\033[1~\033[4~\033[5~\033[6~\033[B", "0:71 0:79 0:73 0:81 0:80"},
      {"rxvt", "\033[7~\033[8~\033[5~\033[6~\033[B\033OB", "0:71 0:79 0:73 0:81 0:80 0:80"},
      // The editing block.
      {"xterm", "\033[5~\033[6~\033[2~\033[3~", "0:73 0:81 0:82 0:83"},
      // F1..F12: xterm, VT220/rxvt, the Linux console.
      {"xterm", "\033OP\033OQ\033OR\033OS\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~",
       "0:59 0:60 0:61 0:62 0:63 0:64 0:65 0:66 0:67 0:68"},
      {"xterm", "\033[23~\033[24~", "0:133 0:134"},
      {"rxvt", "\033[11~\033[12~\033[13~\033[14~\033[15~", "0:59 0:60 0:61 0:62 0:63"},
      {"linux", "\033[[A\033[[B\033[[C\033[[D\033[[E", "0:59 0:60 0:61 0:62 0:63"},
      {"dumb", "\033[[A\033[[E", "0:59 0:63"},
      // tmux, with its own terminal names.
      {"tmux-256color", "\033OA\033[1~\033[4~\033OP\033[5~\033[1~\033[4~\033[6~\033OB\033[B",
       "0:72 0:71 0:79 0:59 0:73 0:71 0:79 0:81 0:80 0:80"},
      {"screen", "\033[A\033[3~\033[21~\033[1~\033[4~\033[5~\033[6~\033OB",
       "0:72 0:83 0:68 0:71 0:79 0:73 0:81 0:80"},
      // Enter, Tab, both Backspaces, Ctrl+C and other control keys; NUL is Ctrl+@.
      {"xterm", std::string("\r\t\x7f\x08\x03\x01\x1a\x1c\0", 9), "13 9 8 8 3 1 26 28 0:3"},
      // Shift+Tab is the PC's extended 15.
      {"xterm", "\033[Z", "0:15"},
      // Printable characters; other characters as their code page 437 byte, or a beep.
      {"xterm", "aZ 7~", "97 90 32 55 126"},
      {"xterm", "\xC3\xA9\xC3\x84\xE2\x96\x91\xC2\xA0", "130 142 176 255"},
      {"xterm", "\xE2\x82\xAC\xE2\x98\xBAx\xFF", "beep beep 120 beep"},
      // Esc alone, Esc twice, and Esc before a sequence.
      {"xterm", "\033", "27"},
      {"xterm", "\033\033", "27 27"},
      {"xterm", "\033\033[A", "27 0:72"},
      // No terminal name, no terminfo: the common ANSI forms still work.
      {nullptr, "\033[A\033OP\033[3~\r\033[1~\033[4~\033[6~\033[B",
       "0:72 0:59 0:83 13 0:71 0:79 0:81 0:80"},
      {"no-such-terminal", "\033[1~\033[4~\033[6~\033[B", "0:71 0:79 0:81 0:80"},
  };
  return cases;
}

void expect_keys(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term ? c.term : "(none)") + " " + testing::PrintToString(c.bytes));
    EXPECT_EQ(decode(c.term, c.bytes), c.keys);
  }
}

TEST(KeyDecoder, SequencesOfCommonTerminalsGivePcCodes) {
  expect_keys(common_terminal_cases());
}

// What the PC gives for keys with Ctrl, Alt and Shift, where the two decoders of old disagreed.
TEST(KeyDecoder, ModifiedKeysGiveTheCodesOfThePcKeyboard) {
  const std::vector<Case> cases = {
      // Ctrl+Up, Ctrl+Down, Ctrl+Left, Ctrl+Right, Ctrl+Home, Ctrl+PgDn; Alt+Up.
      {"xterm", "\033[1;5A\033[1;5B\033[1;5D\033[1;5C\033[1;5H\033[6;5~\033[1;3A",
       "0:141 0:145 0:115 0:116 0:119 0:118 0:152"},
      // Shift, Ctrl and Alt with F1 and F12, in xterm's forms (its terminfo names them F13 on).
      {"xterm", "\033[1;2P\033[1;5P\033[1;3P\033[24;2~\033[24;5~\033[24;3~",
       "0:84 0:94 0:104 0:136 0:138 0:140"},
      // The same without terminfo, and the SS3 form of old xterms.
      {"dumb", "\033[1;2P\033[1;5P\033O5P", "0:84 0:94 0:94"},
      // Alt and a letter, a digit, a shifted letter: the extended key of that key.
      {"xterm", "\033x\033a\033A\0331\0330\033-", "0:45 0:30 0:30 0:120 0:129 0:130"},
      // Alt with Enter, Tab, Backspace; Alt+Space is a blank; Alt+Ctrl+A gives nothing.
      {"xterm", "\033\r\033\t\033\x7f\033 \033\x01", "0:28 0:165 0:14 32"},
      // Alt with a character beyond ASCII gives nothing.
      {"xterm", "\033\xC3\xA9z", "122"},
  };
  expect_keys(cases);
}

// Sequences that name no key of a keyboard are dropped whole, and the keys around them stay.
TEST(KeyDecoder, SequencesThatAreNoKeyAreIgnored) {
  const std::vector<Case> cases = {
      // CSI with an intermediate byte, in both forms (libtermkey 0.22 crashes on these).
      {"xterm", "a\033[$Zb\033[ Pc\033[#Ad\033[!Ze\x9b$Zf", "97 98 99 100 101 102"},
      {"xterm", "\033[1$A\033[?1 Z\033[2 q", ""},
      // Mouse reports, old and SGR forms; focus and paste brackets.
      {"xterm", "\033[M !!x\033[<0;3;4My\033[I\033[200~z\033[201~", "120 121 122"},
      // OSC, DCS and APC strings, ended by BEL or ST.
      {"xterm", "\033]11;rgb:0000/0000/0000\007a\033P1$r0m\033\\b\033_Gi=1;OK\033\\c", "97 98 99"},
      // rxvt's shifted keys and its SS3 Ctrl forms, which libtermkey does not read as one key.
      {"rxvt", "\033[2$\033Oa", ""},
      // A sequence far too long to be a key.
      {"xterm", "\033[" + std::string(100, '1') + "Ax", "120"},
      // Parameters that no key sends (libtermkey 0.22 crashes on some).
      {"xterm", "\033[2777767?772777767?7772u\033[1;2;3;4A\033[12345678~\033O1?A", ""},
      // CSI u without the key's code (libtermkey 0.22 gives a key it never filled in).
      {"xterm", "\033[;u\033[;5ua", "97"},
      // CSI u and ~ without their first number (libtermkey would read memory that it never set
      // and make some key of it).
      {"xterm", "a\033[~b\033[uc\033[;~d", "97 98 99 100"},
      // xterm's form for a modified character without all of its three numbers (libtermkey
      // would read the missing ones from memory that it never set); the whole form is a key.
      {"xterm", "a\033[27~b\033[27;5~c\033[27;5;13~", "97 98 99 10"},
      // A sequence broken off by a control character: the rest counts on its own.
      {"xterm", "\033[1\r", "13"},
  };
  expect_keys(cases);
}

TEST(KeyDecoder, BytesSplitAnywhereDecodeAsInOnePiece) {
  for (const Case& c : common_terminal_cases()) {
    for (std::size_t piece = 1; piece <= 4; ++piece) {
      SCOPED_TRACE(testing::PrintToString(c.bytes) + " in pieces of " + std::to_string(piece));
      EXPECT_EQ(decode(c.term, c.bytes, piece), c.keys);
    }
  }
}

// A paste of many arrow keys at once: each one a key, and never a false Esc.
TEST(KeyDecoder, APasteOfManyArrowsGivesThemAll) {
  std::string rights;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    rights += "\033[C";
    expected += i == 0 ? "0:77" : " 0:77";
  }
  EXPECT_EQ(decode("tmux-256color", rights), expected);
  EXPECT_EQ(decode("tmux-256color", rights, 256), expected);
  EXPECT_EQ(decode("tmux-256color", rights, 255), expected);
}

TEST(KeyDecoder, EscAloneWaitsForTheRestOfASequence) {
  KeyDecoder decoder("xterm");
  decoder.push("\033");
  EXPECT_FALSE(decoder.next());
  EXPECT_TRUE(decoder.waiting_for_more());
  EXPECT_GT(decoder.wait_ms(), 0);
  // The rest comes in time: one key, not Esc and three characters.
  decoder.push("[A");
  EXPECT_EQ(decoder.next(), (KeyEvent{extended_key(72), false}));
  EXPECT_FALSE(decoder.next());
  EXPECT_FALSE(decoder.waiting_for_more());
}

TEST(KeyDecoder, AnswersOfTheTerminalAreNoKeys) {
  KeyDecoder decoder("xterm");
  decoder.push("a\033[?80;2$y\033[?63;1;2;4;6c");
  EXPECT_EQ(decoder.next(), (KeyEvent{character_key('a'), false}));
  EXPECT_FALSE(decoder.next());
  ASSERT_TRUE(decoder.device_attributes_seen());
  EXPECT_EQ(decoder.device_attributes(), (std::vector<long>{63, 1, 2, 4, 6}));
  EXPECT_EQ(decoder.private_mode(80), 2);
  EXPECT_FALSE(decoder.private_mode(1070));
}

}  // namespace
}  // namespace vx::pcterm
