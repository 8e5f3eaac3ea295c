// Keeps the terminal's cells up to date with a grid of cells, writing only the cells that
// changed, moving the cursor and changing colours only where needed.
#pragma once

#include <optional>
#include <string>

#include "services/hosts/terminal/pen.h"
#include "services/hosts/terminal/screen_cell.h"

namespace vx::term {

class CellPainter {
 public:
  explicit CellPainter(ColourDepth depth) : depth_(depth) {}

  // The terminal's content is no longer known (cleared, resized, resumed): the next paint
  // writes every cell.
  void forget_cells() { shown_valid_ = false; }
  // Something else wrote to the terminal: its pen and cursor position are unknown.
  void forget_pen_and_cursor() {
    pen_.reset();
    row_ = 0;
  }

  // Brings the terminal's rows top_row.., columns 1..grid.columns up to date with grid.
  // terminal_columns is the terminal's width: writing its last column leaves the cursor
  // waiting to wrap, so the next cell is reached by an explicit move.
  void paint(const CellGrid& grid, int terminal_columns, std::string& out, int top_row = 1);
  // The same, where only the grid's rows first_row..last_row (from 1) can differ from the grid
  // painted last: the others are not looked at, unless the terminal's content is not known.
  void paint_rows(const CellGrid& grid, int first_row, int last_row, int terminal_columns,
                  std::string& out);

  // Moves the cursor to row, column (from 1) in few bytes.
  void move_to(int row, int column, std::string& out);

 private:
  void paint_part(const CellGrid& grid, int first_row, int last_row, int terminal_columns,
                  std::string& out, int top_row);
  // grid_row: the row of the grid being painted, which stands at terminal row
  // shown_top_ + grid_row - 1.
  void write_cell(const ScreenCell& cell, int grid_row, int column, int terminal_columns,
                  std::string& out);
  // Whether rewriting the unchanged cells from the cursor (on grid_row) up to column costs
  // fewer bytes than moving over them, with no change of colours on the way.
  bool cheaper_to_rewrite(const CellGrid& grid, int grid_row, int column) const;

  ColourDepth depth_;
  CellGrid shown_;
  int shown_top_ = 1;
  bool shown_valid_ = false;
  std::optional<Pen> pen_;
  int row_ = 0;  // the terminal's cursor; 0 when unknown
  int column_ = 0;
};

}  // namespace vx::term
