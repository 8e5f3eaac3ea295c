// The editing loop: a blinking cursor box over the grid, moved by the arrows; colour keys paint
// the cell under it, Enter previews the pattern, Esc ends. The pointer paints too
// (pointer_painting.cpp), and the workshop's keys work on the whole grid (workshop.cpp).
#include <string>

#include "editor/blinking_cursor.h"
#include "pc/keys.h"
#include "tile16/layout.h"
#include "tile16/pattern.h"
#include "tile16/tile16.h"

namespace tile16 {
namespace {

// The cursor box blinks between white and black whatever the cell holds.
constexpr int kCursorColour = 15;

}  // namespace

void Tile16::edit_pattern() {
  int edit_row = 1;
  int edit_column = 7;
  // The grid geometry of the mode; only modes 7 and 8 differ from mode 9.
  const Layout& l = layout_for(screen_mode);
  editor::PointerStrokes strokes;
  PointerAction action;  // what the pointer event that ends a wait does
  editor::Workshop workshop(m_, pattern_grid, vx::gfx::colour_count(kTileLayout) - 1,
                            workshop_hooks());
  if (brush_chosen) draw_brush_box(15);
  for (;;) {
    const CellCorner corner = cell_corner(l, edit_row, 8 - edit_column);
    const int x = corner.x, y = corner.y;
    const editor::EditEvent event = editor::wait_with_blinking_cursor(
        m_, kCursorColour,
        [&](int colour) {
          m_.draw_box(x - 1, y - 1, l.cursor_box_w, l.cursor_box_h, colour, vx::Corner::offset);
        },
        [&](const vx::Pointer& pointer) {
          action = plan_pointer(strokes, pointer);
          return action.acts();
        });
    if (event.kind == editor::EditEvent::Kind::pointer) {
      act_on_pointer(action, workshop);
      if (!action.cells.empty()) {
        edit_row = action.cells.back().row;
        edit_column = 8 - action.cells.back().column;
      }
      continue;
    }
    const std::string& key = event.key;

    if (key == vx::key_text::esc) return;
    if (const ColourKey* colour_key = find_colour_key(key)) {
      // The cell and, while mirrored drawing is on, its mirror images.
      const editor::PatternGrid before = workshop.start_change();
      for (const editor::Cell cell : workshop.painted_cells(cell_index(edit_row, edit_column))) {
        apply_colour_key(cell, key);
        draw_cell(cell);
      }
      workshop.record(before);
      if (!brush_chosen) brush_colour = colour_key->colour;
    } else if (key == vx::key_text::enter) {
      encode_tile();
      show_preview();
    } else if (key == vx::key_text::left) {
      if (++edit_column > 7) edit_column = 0;
    } else if (key == vx::key_text::right) {
      if (--edit_column < 0) edit_column = 7;
    } else if (key == vx::key_text::up) {
      if (--edit_row < 1) edit_row = row_count;
    } else if (key == vx::key_text::down) {
      if (++edit_row > row_count) edit_row = 1;
    } else {
      workshop.act_on(key, cell_index(edit_row, edit_column));
    }
    // Any other key only restarts the blink.
  }
}

}  // namespace tile16
