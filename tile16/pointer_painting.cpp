// Painting with the pointer. A press on a grid cell paints it as if the cursor had been moved
// there with the arrows and the brush's colour key typed (the right button paints colour 0, the
// black key's), and a drag paints every cell the pointer crosses the same way; letting the
// button go shows the pattern, as Enter does. The middle button on a cell picks its colour as
// the brush, as F8 does. A click of the left button on a letter of the colour legend makes its
// colour the brush, marked by a thin box around the letter. Anything else the pointer does
// changes nothing. While mirrored drawing is on, every cell painted paints its images too.
#include "services/graphics/modes.h"
#include "tile16/layout.h"
#include "tile16/pattern.h"
#include "tile16/tile16.h"

namespace tile16 {
namespace {

using Kind = editor::PointerStrokes::Kind;

// Text cells of the graphics modes are 8 pixels wide and as high as the mode's font.
int text_cell_height(int screen_mode) {
  const vx::gfx::ModeInfo* mode = vx::gfx::find_mode(screen_mode);
  return mode != nullptr ? mode->cell_height : 8;
}

}  // namespace

Tile16::PointerAction Tile16::plan_pointer(editor::PointerStrokes& strokes,
                                           const vx::Pointer& pointer) const {
  const Layout& l = layout_for(screen_mode);
  const editor::CellGrid grid = pointer_grid(l, row_count);
  const editor::PointerStrokes::Step step = strokes.read(pointer);
  PointerAction action;
  action.colour = step.button == vx::kRightButton ? 0 : brush_colour;
  switch (step.kind) {
    case Kind::nothing:
      break;
    case Kind::press:
      if (std::optional<editor::GridCell> cell = editor::cell_at(grid, pointer.x, pointer.y)) {
        action.cells.push_back(*cell);
        if (step.button == vx::kMiddleButton) {
          action.pick = true;
        } else {
          strokes.begin_stroke(step);
          action.starts_stroke = true;
        }
      } else if (step.button == vx::kLeftButton) {
        const TextCell text{pointer.y / text_cell_height(screen_mode) + 1, pointer.x / 8 + 1};
        if (std::optional<int> colour = legend_colour_at(l, text)) {
          action.choose_brush = true;
          action.colour = *colour;
        }
      }
      break;
    case Kind::drag:
      action.cells = editor::cells_crossed(grid, step.from, step.to);
      break;
    case Kind::release:
      action.cells = editor::cells_crossed(grid, step.from, step.to);
      action.preview = true;
      break;
  }
  return action;
}

void Tile16::act_on_pointer(const PointerAction& action, editor::Workshop& workshop) {
  if (action.choose_brush) {
    if (brush_chosen) draw_brush_box(0);
    brush_colour = action.colour;
    brush_chosen = true;
    draw_brush_box(15);
    return;
  }
  if (action.pick) {
    const editor::GridCell& cell = action.cells.front();
    workshop.pick(cell_index(cell.row, 8 - cell.column));
    return;
  }
  if (action.starts_stroke) workshop.begin_stroke();
  const std::string key(colour_key_of(action.colour).key);
  for (const editor::GridCell& cell : action.cells) {
    // The cursor moved there with the arrows, then the colour key's step of the editing loop.
    for (const editor::Cell place : workshop.painted_cells(cell_index(cell.row, 8 - cell.column))) {
      apply_colour_key(place, key);
      draw_cell(place);
    }
  }
  if (action.preview) {
    workshop.end_stroke();
    encode_tile();
    show_preview();
  }
}

// The box runs one pixel outside the letter's text cell, over the blanks beside it and the
// empty text rows above and below, so erasing it in colour 0 takes nothing else away.
void Tile16::draw_brush_box(int colour) {
  const TextCell text = legend_cell(layout_for(screen_mode), brush_colour);
  const int h = text_cell_height(screen_mode);
  const int x = (text.column - 1) * 8;
  const int y = (text.row - 1) * h;
  m_.draw_box(x - 1, y - 1, x + 8, y + h, colour);
}

}  // namespace tile16
