// The pattern-file reader on whole files: what it reads, whether the file is nothing but the
// saved lines, and the message of each bad file.
#include "editor/pattern_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editor::read_pattern_file;
using editor::TileShape;

// The fields are the bytes of one tile row, the most rows the mode takes and the mode's number, as
// the messages of the bad files show: 4 bytes a row, 1 to 16 rows, mode 8.
constexpr TileShape kTile16Mode8{4, 16, 8};
// Same 4 bytes a row but a lower limit, so 15 rows fail here although mode 8 would take them.
constexpr TileShape kTile16Mode7{4, 14, 7};
// With one byte a row the number of CHR$ terms is the number of rows: ten terms just fit, eleven
// are one too many.
constexpr TileShape kTile4Mode1{1, 10, 1};
constexpr TileShape kTile4Mode2{1, 16, 2};

// Three rows as TILE16 saves them.
constexpr const char* kSaved16 =
    "PATTERN$ = CHR$(0) + CHR$(0) + CHR$(255) + CHR$(0)\r\n"
    "PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n"
    "PATTERN$ = PATTERN$ + CHR$(8) + CHR$(0) + CHR$(8) + CHR$(8)\r\n";
// The twelve values of kSaved16, four to a row. Several good files spell these same bytes in other
// ways, so the two constants must change together.
const std::vector<int> kBytes16 = {0, 0, 255, 0, 255, 255, 255, 0, 8, 0, 8, 8};

// One file that must be read without an error. The text is a std::string because some rows build
// it with lf(), substr() or by joining pieces.
struct GoodFile {
  const char* what;
  std::string text;
  TileShape shape;
  std::vector<int> bytes;
  // True only where the text has the form of the saved lines. LF line ends or a missing last line
  // end keep it true; line numbers, lower case, hexadecimal or other statements make it false,
  // even when the bytes are the same.
  bool only_pattern;
};

// Drops every CR, which turns CR LF into a bare LF and leaves the rest of the text as it was.
std::string lf(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// The rows fix where a pattern ends. Blank lines, comments and lone line numbers may stand between
// its additions, but another statement or a fresh assignment closes it. In "statements on one
// line" the reader gathers 1, 2, 3, 4, then PAINT closes the pattern, so the later CHR$(5) is left
// out.
std::vector<GoodFile> good_files() {
  return {
      {"saved by TILE16", kSaved16, kTile16Mode8, kBytes16, true},
      {"saved by TILE16, LF line ends", lf(kSaved16), kTile16Mode8, kBytes16, true},
      {"saved, the last line without its line end",
       std::string(kSaved16).substr(0, std::string(kSaved16).size() - 2), kTile16Mode8, kBytes16,
       true},
      {"saved, CR LF and LF mixed",
       "PATTERN$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4)\n"
       "PATTERN$ = PATTERN$ + CHR$(5) + CHR$(6) + CHR$(7) + CHR$(8)\r\n",
       kTile16Mode8,
       {1, 2, 3, 4, 5, 6, 7, 8},
       true},
      {"saved by TILE4",
       "PATTERN$ = CHR$(170) + CHR$(85) + CHR$(0)\r\n",
       kTile4Mode2,
       {170, 85, 0},
       true},
      {"saved by TILE4, read by TILE16 (one line of eight terms)",
       "PATTERN$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4) + CHR$(5) + CHR$(6) + CHR$(7) + "
       "CHR$(8)\r\n",
       kTile16Mode8,
       {1, 2, 3, 4, 5, 6, 7, 8},
       true},
      {"the initial tile", "PATTERN$ = CHR$(255)\r\n", kTile4Mode1, {255}, true},
      {"pasted with line numbers",
       "10 PATTERN$ = CHR$(0) + CHR$(0) + CHR$(255) + CHR$(0)\r\n"
       "20 PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n"
       "30 PATTERN$ = PATTERN$ + CHR$(8) + CHR$(0) + CHR$(8) + CHR$(8)\r\n",
       kTile16Mode8, kBytes16, false},
      {"lower case, other blanks",
       "pattern$=chr$(0)+chr$( 0 )+ Chr$ (255) +chr$(0)\n"
       "\tpattern$ = Pattern$+chr$(255)+chr$(255)+chr$(255)+chr$(0)   \n"
       "  pattern$  =  pattern$  +  chr$(8)+chr$(0)+chr$(8)+chr$(8)\n",
       kTile16Mode8, kBytes16, false},
      {"another variable name, LET",
       "LET Bricks.1$ = CHR$(0) + CHR$(0) + CHR$(255) + CHR$(0)\r\n"
       "BRICKS.1$ = bricks.1$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n"
       "let B$ = CHR$(1)\r\n",
       kTile16Mode8,
       {0, 0, 255, 0, 255, 255, 255, 0},
       false},
      {"hexadecimal numbers, leading zeros and signs",
       "P$ = CHR$(&H0) + CHR$(&h00) + CHR$(&HFF) + CHR$(+0)\n"
       "P$ = P$ + CHR$(&Hff) + CHR$(255) + CHR$(0255) + CHR$(-0)\n",
       kTile16Mode8,
       {0, 0, 255, 0, 255, 255, 255, 0},
       false},
      {"comments and other statements before and after",
       "10 REM Bricks for the wall\r\n"
       "20 SCREEN 8: CLS\r\n"
       "30 E$ = CHR$(27) + \"[2J\" ' not a pattern: a string term\r\n"
       "40 PRINT \"P$ = CHR$(1): done\"\r\n"
       "50 P$ = CHR$(0) + CHR$(0) + CHR$(255) + CHR$(0) ' top row\r\n"
       "60 P$ = P$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n"
       "70 PAINT (100, 100), P$, 15\r\n"
       "80 P$ = P$ + CHR$(1) + CHR$(1) + CHR$(1) + CHR$(1)\r\n",
       kTile16Mode8,
       {0, 0, 255, 0, 255, 255, 255, 0},
       false},
      {"several patterns: the first",
       "A$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4)\n"
       "B$ = CHR$(9) + CHR$(9) + CHR$(9) + CHR$(9)\n"
       "A$ = A$ + CHR$(5) + CHR$(6) + CHR$(7) + CHR$(8)\n",
       kTile16Mode8,
       {1, 2, 3, 4},
       false},
      {"two saved files one after the other: the first",
       std::string("PATTERN$ = CHR$(7) + CHR$(7) + CHR$(7) + CHR$(7)\r\n") + kSaved16,
       kTile16Mode8,
       {7, 7, 7, 7},
       false},
      {"blank lines and comments inside the pattern",
       "P$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4)\n"
       "\n"
       "REM second row: P$ = CHR$(9)\n"
       "' and a quote comment\n"
       "100\n"
       "P$ = P$ + CHR$(5) + CHR$(6) + CHR$(7) + CHR$(8)\n",
       kTile16Mode8,
       {1, 2, 3, 4, 5, 6, 7, 8},
       false},
      {"statements on one line",
       "P$ = CHR$(1) + CHR$(2) : P$ = P$ + CHR$(3) + CHR$(4): PAINT (1, 1), P$: P$ = P$ + CHR$(5)",
       kTile16Mode8,
       {1, 2, 3, 4},
       false},
      {"a number out of range after the pattern is not read",
       "P$ = CHR$(1)\r\nQ$ = CHR$(300)\r\n",
       kTile4Mode2,
       {1},
       false},
      {"TILE4's limits: 10 rows in mode 1",
       "PATTERN$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4) + CHR$(5) + CHR$(6) + CHR$(7) + "
       "CHR$(8) + CHR$(9) + CHR$(10)\r\n",
       kTile4Mode1,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       true},
  };
}

// Makes the byte string that the reader should return, so the tables can give plain numbers as
// CHR$ does.
std::string bytes_of(const std::vector<int>& values) {
  std::string s;
  // Adding one char at a time keeps zero bytes, which would end a C string; 255 becomes the single
  // byte 0xFF.
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(PatternFile, ReadsTheFirstPattern) {
  for (const GoodFile& file : good_files()) {
    SCOPED_TRACE(file.what);
    const auto read = read_pattern_file(file.text, file.shape);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().tile, bytes_of(file.bytes));
    EXPECT_EQ(read.value().only_pattern, file.only_pattern);
  }
}

// One file that must be refused. It has no bytes or flag of its own, since every refusal must
// leave those results empty and false.
struct BadFile {
  const char* what;
  // Must hold its own length: the "binary bytes" row starts with a zero byte, and as a C string it
  // would be the empty file again.
  std::string text;
  TileShape shape;
  // Compared as a whole, so rewording a message in the reader means changing it here.
  std::string message;
};

// One assignment with the given number of terms, each a zero byte. The first term is written
// before the loop, so fewer than one term cannot be asked for.
std::string tile4_line(int terms) {
  std::string line = "PATTERN$ = CHR$(0)";
  for (int i = 1; i < terms; ++i) line += " + CHR$(0)";
  return line + "\r\n";
}

// Rows of four bytes, one a line: 15 rows make 60 bytes, a whole number of rows, so only the row
// limit can fail.
std::string tile16_lines(int rows) {
  std::string text;
  // The first row has to be a plain assignment; with additions alone the reader would find no
  // pattern at all.
  for (int r = 1; r <= rows; ++r)
    text += std::string(r == 1 ? "PATTERN$ = " : "PATTERN$ = PATTERN$ + ") +
            "CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4)\r\n";
  return text;
}

// Has no line number, unlike the other messages, because there is no pattern line to point at.
constexpr const char* kNoPattern =
    "no pattern in it (lines such as PATTERN$ = CHR$(255) + CHR$(0) + ...)";

TEST(PatternFile, NamesWhatIsWrong) {
  const std::vector<BadFile> files = {
      {"empty", "", kTile16Mode8, kNoPattern},
      {"a program without a pattern", "10 SCREEN 8\r\n20 PRINT CHR$(65)\r\n", kTile16Mode8,
       kNoPattern},
      {"only additions, no start", "P$ = P$ + CHR$(1)\n", kTile4Mode2, kNoPattern},
      {"a pattern only inside a comment", "REM P$ = CHR$(1)\n' P$ = CHR$(1)\n", kTile4Mode2,
       kNoPattern},
      {"a pattern only inside a string", "PRINT \"P$ = CHR$(1)\"\n", kTile4Mode2, kNoPattern},
      {"binary bytes", std::string("\0\xFF\x1A\r\n", 5), kTile4Mode2, kNoPattern},
      {"TILE16: six bytes",
       "PATTERN$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4)\r\nPATTERN$ = PATTERN$ + CHR$(5) + "
       "CHR$(6)\r\n",
       kTile16Mode8,
       "line 1: the pattern in PATTERN$ has 6 bytes, not a multiple of 4 (4 bytes a row)"},
      {"TILE16: one byte", "10 A$ = CHR$(27)\n20 P$ = CHR$(1)\n", kTile16Mode8,
       "line 1: the pattern in A$ has 1 byte, not a multiple of 4 (4 bytes a row)"},
      {"TILE16: 15 rows in mode 7", tile16_lines(15), kTile16Mode7,
       "line 1: the pattern in PATTERN$ has 15 rows; mode 7 takes 1 to 14"},
      {"TILE16: 17 rows in mode 8", tile16_lines(17), kTile16Mode8,
       "line 1: the pattern in PATTERN$ has 17 rows; mode 8 takes 1 to 16"},
      {"TILE4: 11 rows in mode 1", tile4_line(11), kTile4Mode1,
       "line 1: the pattern in PATTERN$ has 11 rows; mode 1 takes 1 to 10"},
      {"TILE4: 17 rows in mode 2", "REM\r\n" + tile4_line(17), kTile4Mode2,
       "line 2: the pattern in PATTERN$ has 17 rows; mode 2 takes 1 to 16"},
      {"256", "P$ = CHR$(1)\r\nP$ = P$ + CHR$(2) + CHR$(256)\r\n", kTile4Mode2,
       "line 2: CHR$(256) is outside 0 to 255"},
      {"negative", "P$ = CHR$( -1 )\n", kTile4Mode2, "line 1: CHR$(-1) is outside 0 to 255"},
      {"hexadecimal", "P$ = CHR$(&H100)\n", kTile4Mode2, "line 1: CHR$(&H100) is outside 0 to 255"},
      {"a number too long for any integer", "P$ = CHR$(123456789012345678901234567890)\n",
       kTile4Mode2, "line 1: CHR$(123456789012...) is outside 0 to 255"},
      {"an addition that is not CHR$ of a number",
       "P$ = CHR$(1)\nREM\nP$ = P$ + X$\nP$ = P$ + CHR$(2)\n", kTile4Mode2,
       "line 3: P$ is added to with more than CHR$ of numbers, so its bytes cannot be read"},
      {"an addition of a computed CHR$", "P$ = CHR$(1)\nP$ = P$ + CHR$(1 + 1)\n", kTile4Mode2,
       "line 2: P$ is added to with more than CHR$ of numbers, so its bytes cannot be read"},
  };
  for (const BadFile& file : files) {
    SCOPED_TRACE(file.what);
    const auto read = read_pattern_file(file.text, file.shape);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error(), file.message);
  }
}

}  // namespace
