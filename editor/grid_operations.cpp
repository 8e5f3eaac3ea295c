#include "editor/grid_operations.h"

#include <algorithm>

namespace editor {
namespace {

// A grid of the same size whose cell (column, row) takes the colour that source(column, row)
// names in the old one.
template <typename Source>
PatternGrid remapped(const PatternGrid& grid, int columns, int rows, Source source) {
  PatternGrid result(columns, rows);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const Cell from = source(column, row);
      result.set(column, row, grid.at(from.column, from.row));
    }
  return result;
}

// The number a step of count back from value lands on, in 0..count-1.
int wrapped(int value, int count) {
  return ((value % count) + count) % count;
}

}  // namespace

PatternGrid rolled(const PatternGrid& grid, RollDirection direction) {
  const int columns = grid.columns(), rows = grid.rows();
  if (grid.cell_count() == 0) return grid;
  int dx = 0, dy = 0;
  switch (direction) {
    case RollDirection::left: dx = -1; break;
    case RollDirection::right: dx = 1; break;
    case RollDirection::up: dy = -1; break;
    case RollDirection::down: dy = 1; break;
  }
  return remapped(grid, columns, rows, [&](int column, int row) {
    return Cell{wrapped(column - dx, columns), wrapped(row - dy, rows)};
  });
}

PatternGrid flipped_left_right(const PatternGrid& grid) {
  const int columns = grid.columns();
  return remapped(grid, columns, grid.rows(),
                  [&](int column, int row) { return Cell{columns - 1 - column, row}; });
}

PatternGrid flipped_top_bottom(const PatternGrid& grid) {
  const int rows = grid.rows();
  return remapped(grid, grid.columns(), rows,
                  [&](int column, int row) { return Cell{column, rows - 1 - row}; });
}

std::optional<PatternGrid> rotated_clockwise(const PatternGrid& grid) {
  const int size = grid.columns();
  if (grid.rows() != size) return std::nullopt;
  // The new top row is the old left column read from the bottom up.
  return remapped(grid, size, size,
                  [&](int column, int row) { return Cell{row, size - 1 - column}; });
}

PatternGrid inverted(const PatternGrid& grid, int highest) {
  PatternGrid result = grid;
  for (int row = 0; row < grid.rows(); ++row)
    for (int column = 0; column < grid.columns(); ++column)
      result.set(column, row, highest - grid.at(column, row));
  return result;
}

PatternGrid filled(const PatternGrid& grid, int colour) {
  return PatternGrid(grid.columns(), grid.rows(), colour);
}

std::vector<Cell> changed_cells(const PatternGrid& before, const PatternGrid& after) {
  std::vector<Cell> cells;
  for (int row = 0; row < after.rows(); ++row)
    for (int column = 0; column < after.columns(); ++column)
      if (before.at(column, row) != after.at(column, row)) cells.push_back({column, row});
  return cells;
}

Mirror next_mirror(Mirror mirror) {
  switch (mirror) {
    case Mirror::off: return Mirror::left_right;
    case Mirror::left_right: return Mirror::top_bottom;
    case Mirror::top_bottom: return Mirror::both;
    case Mirror::both: return Mirror::off;
  }
  return Mirror::off;
}

std::string_view mirror_label(Mirror mirror) {
  switch (mirror) {
    case Mirror::off: return "";
    case Mirror::left_right: return "Mirror left-right";
    case Mirror::top_bottom: return "Mirror top-bottom";
    case Mirror::both: return "Mirror both ways";
  }
  return "";
}

std::vector<Cell> mirrored_cells(const PatternGrid& grid, Cell cell, Mirror mirror) {
  const Cell across{grid.columns() - 1 - cell.column, cell.row};
  const Cell upside{cell.column, grid.rows() - 1 - cell.row};
  const Cell opposite{across.column, upside.row};
  std::vector<Cell> cells{cell};
  const auto add = [&](Cell image) {
    if (std::find(cells.begin(), cells.end(), image) == cells.end()) cells.push_back(image);
  };
  if (mirror == Mirror::left_right || mirror == Mirror::both) add(across);
  if (mirror == Mirror::top_bottom || mirror == Mirror::both) add(upside);
  if (mirror == Mirror::both) add(opposite);
  return cells;
}

}  // namespace editor
