// Reading a pattern back from BASIC lines: the lines that TILE16 and TILE4 save, or the same
// lines pasted into a program. Works on the bytes of a file; does no I/O.
//
// A file is read as lines (LF or CR LF), each with an optional line number and statements
// separated by colons; REM and ' start a comment that runs to the end of the line, and colons
// inside string literals separate nothing. Keywords, variable names and CHR$ may be in any case
// and have blanks around their parts. The pattern is the first run of assignments to one string
// variable V$ that
//   - starts with   [LET] V$ = CHR$(n) [+ CHR$(n)]...
//   - continues with [LET] V$ = V$ + CHR$(n) [+ CHR$(n)]...
// where every n is a decimal or &H hexadecimal number. Empty statements and comments inside the
// run are passed over; any other statement ends it (another variable's assignment, a new
// V$ = CHR$(... that starts the next pattern, PAINT, ...). A start statement that holds anything
// but CHR$(number) terms (A$ = CHR$(27) + "[2J") is not a pattern and is passed over; a
// continuation of the pattern's own variable that does (V$ = V$ + X$) is an error, since the
// pattern's bytes cannot be known.
#pragma once

#include <string>
#include <string_view>

#include "services/or_error.h"

namespace editor {

// What the tile must fit: the bytes of one pattern row, and the rows the mode takes.
struct TileShape {
  int bytes_per_row = 4;
  int most_rows = 16;
  int mode = 9;  // named in the message about too many rows
};

struct PatternFile {
  // The first pattern's bytes.
  std::string tile;
  // The file holds nothing but the pattern's lines written as the editors write them: the first
  // "PATTERN$ = CHR$(n) + ...", each later one "PATTERN$ = PATTERN$ + CHR$(n) + ...", numbers
  // in decimal without leading zeros, terms joined by " + ", every line ended by CR LF or LF
  // (the last one may have none), and not one byte more. Only such a file may be replaced by
  // the pattern saved again: nothing in it would be lost.
  bool only_pattern = false;
};

// The file's first pattern, or what is wrong, as the rest of a line "NAME: error".
vx::OrWhyNot<PatternFile> read_pattern_file(std::string_view text, const TileShape& shape);

}  // namespace editor
