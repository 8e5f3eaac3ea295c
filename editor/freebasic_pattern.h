// FreeBASIC's PAINT pattern: always 8 x 8 pixels, one byte a pixel (a colour number) at 8 bits
// a pixel or less, row after row. A tile of BASIC becomes one when its rows and its width
// repeat within 8, so that the 8 x 8 square laid over the screen shows what the tile shows.
#pragma once

#include <optional>
#include <string>

#include "editor/pattern_grid.h"

namespace editor {

// The 64 colour numbers of the pattern, built from the grid repeated across and down; nullopt
// when they would show something else than the tile on some line (a height whose repeat is
// not 1, 2, 4 or 8 rows, say 3 or 5).
std::optional<std::string> freebasic_pattern(const PatternGrid& grid);

// The FreeBASIC statement that builds the pattern in `pattern`, one Chr(n, ...) term a row, each
// line ended by CR LF as the editors end theirs.
std::string freebasic_lines(const std::string& pattern);

}  // namespace editor
