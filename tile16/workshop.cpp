// The workshop in TILE16: its key help, the brush that F7 fills with and F8 picks, and the grid
// shown anew after an operation.
#include <array>
#include <string_view>

#include "editor/workshop_screen.h"
#include "tile16/layout.h"
#include "tile16/tile16.h"

namespace tile16 {
namespace {

// The key help around the workshop's shared keys (editor/workshop_screen.cpp).
constexpr std::array<std::string_view, 7> kKeyHelpFirst = {
    "TILE16 keys",
    "",
    "Arrows      move the cursor",
    "b l g c r m y w   colours 0 to 7",
    "B L G C R M Y W   colours 8 to 15",
    "Enter       show the pattern",
    "Esc         finish: show the code",
};
constexpr std::array<std::string_view, 7> kKeyHelpLast = {
    "F7          fill with the brush",
    "F8          pick the brush",
    "F1          these keys",
    "Mouse: left paints with the brush,",
    "right paints black, middle (or Alt",
    "and left) picks the brush.",
    "Any key goes back to the pattern.",
};

constexpr int kKeyHelpColour = 15;

}  // namespace

editor::Workshop::Hooks Tile16::workshop_hooks() {
  return {
      .show_change = [this](const editor::PatternGrid& before) { show_changed_grid(before); },
      .show_help =
          [this] { editor::show_key_help(m_, kKeyHelpFirst, kKeyHelpLast, kKeyHelpColour); },
      .show_mirror =
          [this](editor::Mirror mirror) {
            editor::show_mirror_label(m_, layout_for(screen_mode).mirror_label_column, mirror);
          },
      .fill_colour = [this](editor::Cell) { return brush_colour; },
      .pick = [this](int colour) { pick_brush(colour); },
  };
}

void Tile16::show_changed_grid(const editor::PatternGrid& before) {
  for (const editor::Cell cell : editor::changed_cells(before, pattern_grid)) draw_cell(cell);
  encode_tile();
  show_preview();
}

void Tile16::pick_brush(int colour) {
  if (brush_chosen) draw_brush_box(0);
  brush_colour = colour;
  if (brush_chosen) draw_brush_box(15);
}

}  // namespace tile16
