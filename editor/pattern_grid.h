// A pattern as the editors hold it: a grid of colour numbers, columns across and rows down,
// counted from 0 at the top left. It knows nothing of modes, tile bytes or screens; the tile
// format (services/graphics) turns it into tile bytes and back, and the editors' screens are
// views over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace editor {

// A cell of the grid: column and row from 0 at the top left.
struct Cell {
  int column = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class PatternGrid {
 public:
  PatternGrid() = default;
  // Every cell starts with the same colour.
  PatternGrid(int columns, int rows, int colour = 0)
      : columns_(columns), rows_(rows),
        colours_(static_cast<std::size_t>(columns * rows), static_cast<std::uint8_t>(colour)) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cell_count() const { return columns_ * rows_; }

  int at(int column, int row) const { return colours_[index(column, row)]; }
  void set(int column, int row, int colour) {
    colours_[index(column, row)] = static_cast<std::uint8_t>(colour);
  }

  int at(Cell cell) const { return at(cell.column, cell.row); }
  void set(Cell cell, int colour) { set(cell.column, cell.row, colour); }

  // The colours of one row, left to right.
  std::span<const std::uint8_t> row_colours(int row) const {
    return std::span<const std::uint8_t>(colours_).subspan(index(0, row),
                                                           static_cast<std::size_t>(columns_));
  }

  bool operator==(const PatternGrid&) const = default;

 private:
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row * columns_ + column);
  }

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> colours_;  // row after row
};

}  // namespace editor
