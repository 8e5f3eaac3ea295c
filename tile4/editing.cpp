// The editing loop: a blinking cursor box, the arrows, Space, Enter and Esc; the pointer paints
// too (pointer_painting.cpp), and the workshop's keys work on the whole grid (workshop.cpp).
#include <string>

#include "editor/blinking_cursor.h"
#include "pc/keys.h"
#include "tile4/tile4.h"

namespace tile4 {

void Tile4::edit_pattern() {
  const CgaLayout& l = layout();
  const int last_column = l.cells_per_row - 1;
  int edit_row = 1;
  int edit_column = last_column;  // counted from the right: this is the leftmost cell
  // The cycle starts from the initial colour: 3 in mode 1, and in mode 2 the 1 that the
  // preview's frame left.
  current_colour.stand_at(l.initial_colour);
  editor::PointerStrokes strokes;
  PointerAction action;  // what the pointer event that ends a wait does
  int stroke_colour = current_colour.current();
  editor::Workshop workshop(m_, pattern_grid, vx::gfx::colour_count(l.tile_layout) - 1,
                            workshop_hooks());

  for (;;) {
    const Point cell = cell_origin(l, edit_row, l.cells_per_row - edit_column);
    const int x = cell.x, y = cell.y;
    const editor::EditEvent event = editor::wait_with_blinking_cursor(
        m_, current_colour.current(),
        [&](int colour) {
          m_.draw_box(x + l.cursor_near_corner.x, y + l.cursor_near_corner.y,
                      x + l.cursor_far_corner.x, y + l.cursor_far_corner.y, colour);
        },
        [&](const vx::Pointer& pointer) {
          action = plan_pointer(strokes, pointer);
          return action.acts();
        });
    if (event.kind == editor::EditEvent::Kind::pointer) {
      stroke_colour = act_on_pointer(action, stroke_colour, workshop);
      if (!action.cells.empty()) {
        edit_row = action.cells.back().row;
        edit_column = l.cells_per_row - action.cells.back().column;
      }
      continue;
    }
    const std::string& key = event.key;

    if (key == vx::key_text::esc) return;
    if (key == vx::key_text::space) {
      // The cell and, while mirrored drawing is on, its mirror images.
      const editor::PatternGrid before = workshop.start_change();
      const editor::Cell cell = cell_index(edit_row, edit_column);
      next_colour(cell);
      for (const editor::Cell painted : workshop.painted_cells(cell)) {
        pattern_grid.set(painted, pattern_grid.at(cell));
        draw_cell(painted);
      }
      workshop.record(before);
    } else if (key == vx::key_text::enter) {
      encode_tile();
      show_preview();
    } else if (key == vx::key_text::left) {
      edit_column = edit_column + 1 > last_column ? 0 : edit_column + 1;
    } else if (key == vx::key_text::right) {
      edit_column = edit_column - 1 < 0 ? last_column : edit_column - 1;
    } else if (key == vx::key_text::up) {
      edit_row = edit_row - 1 < 1 ? row_count : edit_row - 1;
    } else if (key == vx::key_text::down) {
      edit_row = edit_row + 1 > row_count ? 1 : edit_row + 1;
    } else {
      workshop.act_on(key, cell_index(edit_row, edit_column));
    }
  }
}

}  // namespace tile4
