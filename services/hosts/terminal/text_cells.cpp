#include "services/hosts/terminal/text_cells.h"

#include <algorithm>

#include "pc/code_page.h"

namespace vx::term {
namespace {

bool blank_glyph(uint8_t ch) {
  return ch == 0 || ch == ' ' || ch == 255;
}

}  // namespace

void text_cells(const Frame& frame, int columns, int rows, CellGrid& grid) {
  // The smaller size wins, so the loops stay inside the frame; the caller reads the real size from
  // grid.
  columns = std::min(columns, frame.columns);
  rows = std::min(rows, frame.rows);
  grid.columns = columns;
  grid.rows = rows;
  grid.cells.resize(static_cast<size_t>(columns) * rows);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const TextCell& cell = frame.cell(r, c);
      // Frame cells count from 1: with 80 columns, row 2, column 3 lands at index 82.
      grid.cells[(r - 1) * columns + c - 1] =
          ScreenCell{kCp437Unicode[cell.ch], kStandardColours[cell.fg & 15],
                     kStandardColours[cell.bg & 7], cell.blink};
    }
  }
}

int last_used_row(const Frame& frame, int rows) {
  for (int r = std::min(rows, frame.rows); r >= 1; --r) {
    for (int c = 1; c <= frame.columns; ++c) {
      const TextCell& cell = frame.cell(r, c);
      if (!blank_glyph(cell.ch) || (cell.bg & 7) != 0) return r;
    }
  }
  return 0;
}

}  // namespace vx::term
