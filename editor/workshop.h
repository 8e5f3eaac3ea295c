// The workshop of an editing loop: what the workshop's keys do to the grid (undo and redo, the
// rolls, flips, quarter turn and invert, fill, pick, mirrored drawing, the key help), the
// history of one pattern cycle, and the mirror cells of the cells the editor paints itself.
// The editor keeps its screen: the workshop tells it what changed through its hooks.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/grid_history.h"
#include "editor/grid_operations.h"
#include "editor/pattern_grid.h"
#include "services/machine.h"

namespace editor {

class Workshop {
 public:
  struct Hooks {
    // The grid differs from `before`: draw the cells that changed, then encode the tile and
    // show the preview, as Enter does.
    std::function<void(const PatternGrid& before)> show_change;
    // The key help screen, until any key.
    std::function<void()> show_help;
    // Mirrored drawing stepped on: show its label (none while off).
    std::function<void(Mirror mirror)> show_mirror;
    // The colour the grid is filled with, the cursor being on a cell.
    std::function<int(Cell cursor)> fill_colour;
    // A cell's colour picked: the editor's brush, or where its colour cycle goes on from.
    std::function<void(int colour)> pick;
  };

  // grid: the editor's grid, which the workshop changes in place; highest: the largest colour
  // number of the mode (what invert takes colours from).
  Workshop(vx::Machine& machine, PatternGrid& grid, int highest, Hooks hooks);

  // Carries out a workshop key with the cursor on a cell; false for any other key.
  bool act_on(std::string_view key, Cell cursor);

  // Changes the editor makes itself, each one step of the history: a key on a cell is
  //   const PatternGrid before = workshop.start_change(); ...paint...; workshop.record(before);
  // and a mouse stroke is begin_stroke() at the press and end_stroke() at the release.
  PatternGrid start_change();
  void record(const PatternGrid& before);
  void begin_stroke();
  void end_stroke();

  // The cells that painting a cell paints while mirrored drawing is as it is.
  std::vector<Cell> painted_cells(Cell cell) const { return mirrored_cells(grid_, cell, mirror_); }
  // A picked colour, by F8 or the pointer.
  void pick(Cell cell) { hooks_.pick(grid_.at(cell)); }

 private:
  // Makes the grid `after` as one step of the history; a grid like the one shown is no step.
  void change_to(const PatternGrid& after);
  // Shows a grid that undo or redo brought back; nothing there beeps.
  void go_back_to(const std::optional<PatternGrid>& grid);
  // A stroke still going on ends its step here, and the rest of it is a step of its own.
  void close_stroke();

  vx::Machine& machine_;
  PatternGrid& grid_;
  int highest_;
  Hooks hooks_;
  GridHistory history_;
  Mirror mirror_ = Mirror::off;
  std::optional<PatternGrid> stroke_start_;  // the grid at the press of a stroke still going on
};

}  // namespace editor
