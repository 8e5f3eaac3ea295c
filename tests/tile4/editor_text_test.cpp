// The texts of the editor screen, glyph for glyph in the 8x8 font, in the mode's text colour.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "services/fonts/fonts.h"
#include "tests/support/scripted_host.h"
#include "tile4/tile4.h"

namespace tile4 {
namespace {

using Tile4Run = vx::testing::ScriptedRun<Tile4>;

// An expected text and the character cell, counted from 1, where it starts.
struct Text {
  int row, column;
  std::string text;
};

// Where the character cell at (row, column) differs from the glyph of ch in colour; "" if not.
std::string glyph_difference(const vx::Frame& frame, int row, int column, uint8_t ch, int colour) {
  // Background pixels must match too, as 0, and the first mismatch ends the search. A glyph row is
  // one byte whose high bit is the leftmost pixel. Cells count from 1, so row 4, column 8 starts
  // at pixel (56, 24).
  std::span<const uint8_t> glyph = vx::fonts::glyph(8, ch);
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const int want = (glyph[static_cast<size_t>(dy)] & (0x80 >> dx)) ? colour : 0;
      const int x = 8 * (column - 1) + dx, y = 8 * (row - 1) + dy;
      if (frame.pixel(x, y) != want)
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": pixel (" +
               std::to_string(x) + "," + std::to_string(y) + ") is " +
               std::to_string(frame.pixel(x, y)) + ", not " + std::to_string(want);
    }
  }
  return "";
}

// Each character has its own expectation, so one wrong glyph does not hide the rest, and comparing
// with "" puts the pixel difference in the failure message.
void expect_texts(const vx::Frame& frame, const std::vector<Text>& texts, int colour) {
  for (const Text& t : texts)
    for (size_t i = 0; i < t.text.size(); ++i)
      EXPECT_EQ(glyph_difference(frame, t.row, t.column + static_cast<int>(i),
                                 static_cast<uint8_t>(t.text[i]), colour),
                "")
          << "in \"" << t.text << "\"";
}

using namespace std::literals;

const std::string kArrows = "\x18 \x19 \x1A \x1B";

TEST(EditorText, Mode1) {
  Tile4Run t("TILE4", "1");
  // Ten rows, a second answer, then Right as the pair 0 and M. The sv suffix keeps the zero byte,
  // where a plain C string would end.
  t.host.add_keys("10\r1\r\0M"sv);
  ASSERT_EQ(t.run(), 2);
  const vx::Frame& frame = t.machine.screen();
  ASSERT_EQ(frame.mode, 1);
  // The runs of 19 spaces check that rows 17, 19 and 21 are blank there.
  std::vector<Text> texts = {
      {1, 4, "Pattern Bytes"},           {1, 25, "Pattern View"},
      {16, 1, kArrows + " Move cursor"}, {17, 1, std::string(19, ' ')},
      {18, 1, "SPACEBAR    Change"},     {19, 1, std::string(19, ' ')},
      {20, 1, "ENTER  Show pattern"},    {21, 1, std::string(19, ' ')},
      {22, 1, "   ESC    Saves"},
  };
  // Numbers are padded to two characters, so the colon stays in column 6: " 1:" in row 4, "10:" in
  // row 13.
  for (int r = 1; r <= 10; ++r)
    texts.push_back({r + 3, 4, (r < 10 ? " " : "") + std::to_string(r) + ":"});
  expect_texts(frame, texts, 3);
}

TEST(EditorText, Mode2) {
  Tile4Run t("TILE4", "2");
  t.host.add_keys("16\r\0M"sv);  // the cursor box off the labels
  ASSERT_EQ(t.run(), 2);
  const vx::Frame& frame = t.machine.screen();
  ASSERT_EQ(frame.mode, 2);
  std::vector<Text> texts = {
      {1, 13, "Pattern Bytes"},
      {1, 53, "Pattern View"},
      {21, 1, "   " + kArrows + "........... Move cursor"},
      {22, 1, "   SPACEBAR......... Change Color"},
      {23, 1, "   ENTER...........  Show pattern"},
      {24, 1, "   ESC..................... Saves"},
  };
  // Sixteen pattern rows fill text rows 4 to 19, above the key help that starts at 21.
  for (int r = 1; r <= 16; ++r)
    texts.push_back({r + 3, 8, (r < 10 ? " " : "") + std::to_string(r) + ":"});
  expect_texts(frame, texts, 1);
}

}  // namespace
}  // namespace tile4
