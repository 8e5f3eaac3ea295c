#include "editor/grid_history.h"

namespace editor {

void GridHistory::keep_for_undo(const PatternGrid& grid) {
  undo_.push_back(grid);
  if (undo_.size() > kSteps) undo_.pop_front();
}

void GridHistory::record(const PatternGrid& before, const PatternGrid& after) {
  if (before == after) return;
  keep_for_undo(before);
  redo_.clear();
}

std::optional<PatternGrid> GridHistory::undo(const PatternGrid& now) {
  if (undo_.empty()) return std::nullopt;
  PatternGrid before = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(now);
  return before;
}

std::optional<PatternGrid> GridHistory::redo(const PatternGrid& now) {
  if (redo_.empty()) return std::nullopt;
  PatternGrid after = std::move(redo_.back());
  redo_.pop_back();
  keep_for_undo(now);
  return after;
}

}  // namespace editor
