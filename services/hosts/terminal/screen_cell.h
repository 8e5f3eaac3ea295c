// What one character cell of the terminal shows: the form in which the host hands text screens
// and block-symbol pictures alike to the painter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/frame.h"

namespace vx::term {

struct ScreenCell {
  char32_t ch = U' ';
  Rgb fg = kStandardColours[7];
  Rgb bg = kStandardColours[0];
  bool blink = false;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// A rectangle of cells, row after row.
struct CellGrid {
  int columns = 0;
  int rows = 0;
  std::vector<ScreenCell> cells;
  const ScreenCell& at(int row, int column) const {
    return cells[(row - 1) * columns + column - 1];
  }
};

// How colours reach the terminal: the 16 colours of SGR 30-37/90-97 and 40-47/100-107, whose
// shades the terminal chooses, or the exact colour (SGR 38;2 and 48;2).
enum class ColourDepth { sixteen, truecolor };

// The standard colour (0 to 15) nearest to rgb.
int nearest_standard_colour(Rgb rgb);

// Appends "ESC [ row ; column H".
void append_cursor_to(std::string& out, int row, int column);

}  // namespace vx::term
