// The workshop's operations on a pattern grid: rolling it a cell with wrap-around, flipping,
// rotating, inverting, filling, and the cells that mirrored drawing paints. Each is a pure
// function from a grid to a new one; the editors apply them and show the result, and their
// undo history keeps the grids. Cells count from 0, as PatternGrid's do.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "editor/pattern_grid.h"

namespace editor {

// The way a roll moves every cell. The column (or row) pushed out over one edge comes back in
// over the opposite one.
enum class RollDirection { left, right, up, down };
PatternGrid rolled(const PatternGrid& grid, RollDirection direction);

// Mirror images: the leftmost column becomes the rightmost, or the top row the bottom one.
PatternGrid flipped_left_right(const PatternGrid& grid);
PatternGrid flipped_top_bottom(const PatternGrid& grid);

// A quarter turn clockwise: the top row becomes the right column. Only a square grid turns
// into a grid of the same size; any other gives nullopt.
std::optional<PatternGrid> rotated_clockwise(const PatternGrid& grid);

// Every colour c becomes highest - c, where highest is the largest colour number the mode has
// (15, 3 or 1).
PatternGrid inverted(const PatternGrid& grid, int highest);

// Every cell the one colour.
PatternGrid filled(const PatternGrid& grid, int colour);

// The cells where two grids of the same size differ, row after row.
std::vector<Cell> changed_cells(const PatternGrid& before, const PatternGrid& after);

// Mirrored drawing, as F6 steps through it: off, left-right, top-bottom, both, off again.
enum class Mirror { off, left_right, top_bottom, both };
Mirror next_mirror(Mirror mirror);
// The short name an editor shows while mirrored drawing is on; empty while it is off.
std::string_view mirror_label(Mirror mirror);

// The cells that painting one cell paints: the cell itself first, then its mirror images across
// the grid's middle, each once (a cell on the middle line is its own image).
std::vector<Cell> mirrored_cells(const PatternGrid& grid, Cell cell, Mirror mirror);

}  // namespace editor
