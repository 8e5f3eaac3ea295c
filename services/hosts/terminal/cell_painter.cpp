#include "services/hosts/terminal/cell_painter.h"

#include <algorithm>

#include "pc/code_page.h"

namespace vx::term {
namespace {

bool blank(char32_t ch) {
  return ch == U' ' || ch == U'\u00A0';
}

size_t utf8_length(char32_t ch) {
  return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

size_t digits(int n) {
  return std::to_string(n).size();
}

// A blank shows only its background, so any foreground will do.
bool pen_fits(const Pen& pen, const Pen& wanted, const ScreenCell& cell) {
  return blank(cell.ch) ? pen.bg == wanted.bg : pen == wanted;
}

}  // namespace

void CellPainter::paint(const CellGrid& grid, int terminal_columns, std::string& out, int top_row) {
  paint_part(grid, 1, grid.rows, terminal_columns, out, top_row);
}

void CellPainter::paint_rows(const CellGrid& grid, int first_row, int last_row,
                             int terminal_columns, std::string& out) {
  if (!shown_valid_ || shown_.columns != grid.columns || shown_.rows != grid.rows ||
      shown_top_ != 1) {
    first_row = 1;
    last_row = grid.rows;
  }
  paint_part(grid, first_row, last_row, terminal_columns, out, 1);
}

void CellPainter::paint_part(const CellGrid& grid, int first_row, int last_row,
                             int terminal_columns, std::string& out, int top_row) {
  if (shown_.columns != grid.columns || shown_.rows != grid.rows || shown_top_ != top_row)
    shown_valid_ = false;
  if (!shown_valid_) {
    shown_.columns = grid.columns;
    shown_.rows = grid.rows;
    shown_.cells.assign(grid.cells.size(), ScreenCell{});
    shown_top_ = top_row;
  }
  for (int r = std::max(first_row, 1); r <= std::min(last_row, grid.rows); ++r) {
    const int row = top_row + r - 1;
    for (int column = 1; column <= grid.columns; ++column) {
      const ScreenCell& cell = grid.at(r, column);
      if (shown_valid_ && shown_.at(r, column) == cell) continue;
      if (row_ == row && column_ > 0 && column_ < column && cheaper_to_rewrite(grid, r, column)) {
        for (int c = column_; c < column; ++c)
          write_cell(grid.at(r, c), r, c, terminal_columns, out);
      } else {
        move_to(row, column, out);
      }
      write_cell(cell, r, column, terminal_columns, out);
    }
  }
  shown_valid_ = true;
}

bool CellPainter::cheaper_to_rewrite(const CellGrid& grid, int grid_row, int column) const {
  if (!pen_) return false;
  int gap = column - column_;
  // A move is ESC [ C with the gap between when it exceeds 1: 3 bytes for a gap of 1, 5 for a gap
  // of 12. Three ASCII cells cost 3 against 4, so they are rewritten; a tie also rewrites.
  size_t move_cost = gap == 1 ? 3 : 3 + digits(gap);
  size_t rewrite_cost = 0;
  for (int c = column_; c < column; ++c) {
    const ScreenCell& cell = grid.at(grid_row, c);
    if (!pen_fits(*pen_, pen_for(cell, depth_), cell)) return false;
    rewrite_cost += utf8_length(cell.ch);
    if (rewrite_cost > move_cost) return false;
  }
  return true;
}

void CellPainter::move_to(int row, int column, std::string& out) {
  if (row_ == row && column_ == column) return;
  // Carriage return is one byte and works from any column of the row, even when column_ is not to
  // its right.
  if (row_ == row && column == 1) {
    out += '\r';
  } else if (row_ == row && column_ > 0 && column > column_) {
    int gap = column - column_;
    out += "\033[";
    if (gap > 1) out += std::to_string(gap);
    out += 'C';
  } else {
    append_cursor_to(out, row, column);
  }
  row_ = row;
  column_ = column;
}

void CellPainter::write_cell(const ScreenCell& cell, int grid_row, int column, int terminal_columns,
                             std::string& out) {
  Pen wanted = pen_for(cell, depth_);
  // A blank that keeps the old pen leaves pen_ alone, since the terminal's foreground has not
  // changed.
  if (!pen_ || !pen_fits(*pen_, wanted, cell)) {
    append_pen_change(out, pen_ ? &*pen_ : nullptr, wanted, depth_);
    pen_ = wanted;
  }
  append_utf8(out, cell.ch);
  // Rows and columns count from 1: row 2, column 3 of an 80-column grid is index 82.
  shown_.cells[(grid_row - 1) * shown_.columns + column - 1] = cell;
  row_ = shown_top_ + grid_row - 1;
  if (column >= terminal_columns) {
    // The cursor waits at the last column for the next character to wrap it.
    row_ = 0;
  } else {
    column_ = column + 1;
  }
}

}  // namespace vx::term
