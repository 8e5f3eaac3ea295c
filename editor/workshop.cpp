#include "editor/workshop.h"

#include <utility>

#include "editor/workshop_keys.h"

namespace editor {

Workshop::Workshop(vx::Machine& machine, PatternGrid& grid, int highest, Hooks hooks)
    : machine_(machine), grid_(grid), highest_(highest), hooks_(std::move(hooks)) {}

bool Workshop::act_on(std::string_view key, Cell cursor) {
  const WorkshopKey operation = workshop_key(key);
  if (operation == WorkshopKey::none) return false;
  const bool stroke_on = stroke_start_.has_value();
  close_stroke();
  switch (operation) {
    case WorkshopKey::undo:
      go_back_to(history_.undo(grid_));
      break;
    case WorkshopKey::redo:
      go_back_to(history_.redo(grid_));
      break;
    case WorkshopKey::help:
      hooks_.show_help();
      break;
    case WorkshopKey::mirror:
      mirror_ = next_mirror(mirror_);
      hooks_.show_mirror(mirror_);
      break;
    case WorkshopKey::fill:
      change_to(filled(grid_, hooks_.fill_colour(cursor)));
      break;
    case WorkshopKey::pick:
      pick(cursor);
      break;
    default:
      if (const std::optional<PatternGrid> after = transformed(grid_, operation, highest_))
        change_to(*after);
      else
        machine_.beep();
      break;
  }
  // The rest of a stroke going on is a step after this one.
  if (stroke_on) stroke_start_ = grid_;
  return true;
}

PatternGrid Workshop::start_change() {
  close_stroke();
  return grid_;
}

void Workshop::record(const PatternGrid& before) {
  history_.record(before, grid_);
  if (stroke_start_) stroke_start_ = grid_;
}

void Workshop::begin_stroke() {
  close_stroke();
  stroke_start_ = grid_;
}

void Workshop::end_stroke() {
  if (!stroke_start_) return;
  history_.record(*stroke_start_, grid_);
  stroke_start_.reset();
}

void Workshop::close_stroke() {
  if (!stroke_start_) return;
  history_.record(*stroke_start_, grid_);
  stroke_start_ = grid_;
}

void Workshop::change_to(const PatternGrid& after) {
  if (after == grid_) return;
  const PatternGrid before = std::exchange(grid_, after);
  history_.record(before, grid_);
  hooks_.show_change(before);
}

void Workshop::go_back_to(const std::optional<PatternGrid>& grid) {
  if (!grid) {
    machine_.beep();
    return;
  }
  const PatternGrid before = std::exchange(grid_, *grid);
  hooks_.show_change(before);
}

}  // namespace editor
