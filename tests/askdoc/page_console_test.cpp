// ASKDOC's console on the page: the pager's bytes act on the screen as on a terminal.
#include "askdoc/page_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace askdoc {
namespace {

using vx::Frame;

// The console's rows as text, trailing blanks trimmed.
std::vector<std::string> rows_of(const Frame& frame) {
  std::vector<std::string> rows;
  for (int row = 1; row <= frame.rows; ++row) {
    std::string text;
    for (int column = 1; column <= frame.columns; ++column)
      text += static_cast<char>(frame.cell(row, column).ch);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

void write(PageConsole& console, const std::string& bytes) {
  console.write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(PageConsole, BytesActAsOnATerminal) {
  int bells = 0;
  PageConsole console([&bells] { ++bells; });
  write(console, "one\r\ntwo\rT\nthree\x07\b\bX\tY");
  const std::vector<std::string> rows = rows_of(console.frame());
  EXPECT_EQ(rows[0], "one");
  EXPECT_EQ(rows[1], "Two");
  EXPECT_EQ(rows[2], "thrXe   Y");
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(console.frame().cursor_row, 3);
  EXPECT_EQ(console.frame().cursor_column, 10);
  EXPECT_TRUE(console.frame().cursor_visible);
}

TEST(PageConsole, TheLastColumnWaitsForTheNextGlyphAndTheBottomRowScrolls) {
  PageConsole console(nullptr);
  write(console, std::string(80, 'a'));
  EXPECT_EQ(console.frame().cursor_row, 1);
  EXPECT_EQ(console.frame().cursor_column, 80);
  write(console, "\r\n");  // a full row and a line end advance one row, not two
  EXPECT_EQ(console.frame().cursor_row, 2);
  for (int i = 0; i < 30; ++i) write(console, "row " + std::to_string(i) + "\r\n");
  const std::vector<std::string> rows = rows_of(console.frame());
  EXPECT_EQ(rows[0], "row 6");
  EXPECT_EQ(rows[23], "row 29");
  EXPECT_EQ(rows[24], "");
  EXPECT_EQ(console.frame().cursor_row, 25);
}

TEST(PageConsole, ZeroBytesBlankCellsAndWrapLikeGlyphs) {
  PageConsole console(nullptr);
  write(console, "\r\n" + std::string(78, 'p') + "\r");
  write(console, std::string(156, '\0'));
  write(console, "\r");
  const std::vector<std::string> rows = rows_of(console.frame());
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(console.frame().cursor_row, 3);
  EXPECT_EQ(console.frame().cursor_column, 1);
}

}  // namespace
}  // namespace askdoc
