// The writer of the PATTERN$ lines: what it writes, and that the pattern-file reader gives back
// the tile from every form it writes.
#include "editor/pattern_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/pattern_file.h"

namespace {

using editor::LineNumbers;
using editor::PatternCodeOptions;

std::string joined(const std::vector<std::string>& lines, const char* line_end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + line_end;
  return text;
}

TEST(PatternLines, WithoutOptionsTheLinesAreTheEditorsOwn) {
  const std::string tile16("\xFF\x00\x0F\xF0\x01\x02\x04\x08", 8);
  EXPECT_EQ(joined(editor::write_pattern_lines(tile16, 4)),
            "PATTERN$ = CHR$(255) + CHR$(0) + CHR$(15) + CHR$(240)\r\n"
            "PATTERN$ = PATTERN$ + CHR$(1) + CHR$(2) + CHR$(4) + CHR$(8)\r\n");
  EXPECT_EQ(joined(editor::write_pattern_lines("\x1B\xE4\xFF", 0)),
            "PATTERN$ = CHR$(27) + CHR$(228) + CHR$(255)\r\n");
  EXPECT_TRUE(editor::write_pattern_lines("", 4).empty());
}

TEST(PatternLines, OptionsNameNumberAndHex) {
  PatternCodeOptions options;
  options.variable = "P$";
  options.numbers = LineNumbers{1000, 5};
  options.hexadecimal = true;
  EXPECT_EQ(
      joined(editor::write_pattern_lines(std::string("\xAA\x05\x00\xFF\x10", 5), 2, options), "\n"),
      "1000 P$ = CHR$(&HAA) + CHR$(&H05)\n"
      "1005 P$ = P$ + CHR$(&H00) + CHR$(&HFF)\n"
      "1010 P$ = P$ + CHR$(&H10)\n");
  EXPECT_EQ(editor::write_pattern_statement("\x07", false), "PATTERN$ = PATTERN$ + CHR$(7)");
}

// Every form the writer has, read back by the reader: the same tile, and a file that counts as
// the editors' own only when it is written without options.
TEST(PatternLines, TheReaderGivesBackEveryFormTheWriterWrites) {
  struct Shape {
    const char* what;
    std::string tile;
    size_t bytes_per_line;
    editor::TileShape shape;
  };
  std::string every_byte;
  for (int b = 0; b < 64; ++b) every_byte += static_cast<char>(b * 4 + 3);
  const std::vector<Shape> shapes = {
      {"TILE16, one row", std::string("\x00\x00\x00\x00", 4), 4, {4, 16, 8}},
      {"TILE16, sixteen rows of every kind of byte", every_byte, 4, {4, 16, 9}},
      {"TILE4 mode 1, ten rows",
       std::string("\x1B\xE4\x00\xFF\x55\xAA\x01\x80\x7F\xFE", 10),
       0,
       {1, 10, 1}},
      {"TILE4 mode 2, one row", "\x81", 0, {1, 16, 2}},
  };
  struct Form {
    const char* what;
    PatternCodeOptions options;
    bool editors_own;
  };
  std::vector<Form> forms = {{"no options", {}, true}};
  forms.push_back({"another name", {"WALL.2$", std::nullopt, false}, false});
  forms.push_back({"numbered", {"PATTERN$", LineNumbers{100, 10}, false}, false});
  forms.push_back({"hexadecimal", {"PATTERN$", std::nullopt, true}, false});
  forms.push_back({"all three", {"P$", LineNumbers{1, 1}, true}, false});
  for (const Shape& s : shapes) {
    for (const Form& f : forms) {
      for (const char* line_end : {"\r\n", "\n"}) {
        SCOPED_TRACE(std::string(s.what) + ", " + f.what);
        const std::string text =
            joined(editor::write_pattern_lines(s.tile, s.bytes_per_line, f.options), line_end);
        const auto read = editor::read_pattern_file(text, s.shape);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value().tile, s.tile);
        EXPECT_EQ(read.value().only_pattern, f.editors_own);
      }
    }
  }
}

}  // namespace
