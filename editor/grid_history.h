// The undo history of one pattern cycle: the grids before each change, back to at most
// kSteps changes ago, and the grids that undoing took back, for redo. A change recorded after
// an undo drops what could have been redone.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "editor/pattern_grid.h"

namespace editor {

class GridHistory {
 public:
  static constexpr std::size_t kSteps = 256;

  // A change from before to after; one that left the grid as it was is no step.
  void record(const PatternGrid& before, const PatternGrid& after);
  // The grid as it was before the last change still kept, now being the grid shown; nullopt
  // when there is nothing to undo.
  std::optional<PatternGrid> undo(const PatternGrid& now);
  // The grid that the last undo took back; nullopt when there is nothing to redo.
  std::optional<PatternGrid> redo(const PatternGrid& now);

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }

 private:
  void keep_for_undo(const PatternGrid& grid);

  std::deque<PatternGrid> undo_;  // oldest first
  std::deque<PatternGrid> redo_;  // the next one to redo last
};

}  // namespace editor
