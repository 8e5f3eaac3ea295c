// SGR mouse reports: what the decoder makes of them among keys, split anywhere, and the buttons
// held that each report leaves.
#include "pcterm/mouse_report.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "pcterm/key_decoder.h"

namespace vx::pcterm {
namespace {

// What the bytes give, pushed `piece` bytes at a time (0: at once): "k27" for a key with its
// character, "M0,12,5" for a press or move with code, column and row, "m..." for a release.
std::string decode(const std::string& bytes, std::size_t piece = 0) {
  KeyDecoder decoder("xterm");
  EXPECT_TRUE(decoder.ok());
  std::string text;
  auto take = [&] {
    while (auto input = decoder.next_input()) {
      if (!text.empty()) text += ' ';
      if (const KeyEvent* key = std::get_if<KeyEvent>(&*input)) {
        text += "k" + std::to_string(key->key.ch);
        if (key->key.extended()) text += ":" + std::to_string(key->key.scan);
      } else {
        const MouseReport& r = std::get<MouseReport>(*input);
        text += (r.released ? "m" : "M") + std::to_string(r.code) + "," + std::to_string(r.column) +
                "," + std::to_string(r.row);
      }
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

TEST(SgrMouse, ReportsAmongKeysInOrder) {
  struct Case {
    std::string bytes;
    const char* decoded;
  };
  const std::vector<Case> cases = {
      {"\033[<0;12;5M", "M0,12,5"},
      {"a\033[<0;12;5M\033[<32;13;5M\033[<0;13;5mb", "k97 M0,12,5 M32,13,5 m0,13,5 k98"},
      {"\033[<2;80;25M\033[<2;80;25m\033[A", "M2,80,25 m2,80,25 k0:72"},
      {"\033[<64;3;3M\033[<1;300;200M", "M64,3,3 M1,300,200"},
      // Not reports: a number missing, a cell 0, a code too large, four numbers, the wrong
      // final byte. Each is dropped whole and the key after it still comes.
      {"\033[<;1;1Mx", "k120"},
      {"\033[<0;0;1Mx", "k120"},
      {"\033[<0;1;0Mx", "k120"},
      {"\033[<256;1;1Mx", "k120"},
      {"\033[<0;1;1;1Mx", "k120"},
      {"\033[<0;1;1Hx", "k120"},
      {"\033[<0;123456;1Mx", "k120"},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {0, 1, 3}) EXPECT_EQ(decode(c.bytes, piece), c.decoded) << c.bytes;
  }
}

TEST(SgrMouse, KeysAloneDropTheReports) {
  KeyDecoder decoder("xterm");
  decoder.push("\033[<0;12;5Mq\033[<0;12;5m");
  std::optional<KeyEvent> key = decoder.next();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->key.ch, 'q');
  EXPECT_FALSE(decoder.next());
}

TEST(SgrMouse, ButtonsHeldAfterEachReport) {
  struct Case {
    std::uint8_t before;
    MouseReport report;
    std::uint8_t after;
  };
  const std::vector<Case> cases = {
      {0, {0, 1, 1, false}, kMouseLeft},
      {kMouseLeft, {32, 2, 1, false}, kMouseLeft},  // a move with the left button held
      {kMouseLeft, {0, 2, 1, true}, 0},
      {0, {2, 1, 1, false}, kMouseRight},
      {kMouseLeft, {2, 1, 1, false}, kMouseLeft | kMouseRight},
      {kMouseLeft | kMouseRight, {2, 1, 1, true}, kMouseLeft},
      {0, {34, 1, 1, false}, kMouseRight},           // a move reports the held button
      {kMouseLeft, {35, 1, 1, false}, 0},            // a move with none held
      {kMouseLeft, {1, 1, 1, false}, kMouseLeft | kMouseMiddle},  // the middle button
      {kMouseMiddle, {1, 1, 1, true}, 0},
      {0, {8, 1, 1, false}, kMouseMiddle},           // Meta (Alt) and the left button
      {kMouseMiddle, {40, 2, 1, false}, kMouseMiddle},  // its drag
      {kMouseMiddle, {0, 2, 1, true}, 0},            // its release, Alt let go or not
      {kMouseMiddle, {8, 2, 1, true}, 0},
      {kMouseLeft, {64, 1, 1, false}, kMouseLeft},   // the wheel
      {kMouseLeft, {128, 1, 1, false}, kMouseLeft},  // an extra button
      {0, {16, 1, 1, false}, kMouseLeft},            // Ctrl and the left button
  };
  for (const Case& c : cases)
    EXPECT_EQ(buttons_after(c.before, c.report), c.after) << c.report.code;
}

}  // namespace
}  // namespace vx::pcterm
