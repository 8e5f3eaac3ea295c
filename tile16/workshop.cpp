// The workshop in TILE16: its key help, the brush that F7 fills with and F8 picks, and the grid
// shown anew after an operation.
#include <array>
#include <string_view>

#include "editor/workshop_screen.h"
#include "tile16/layout.h"
#include "tile16/tile16.h"

namespace tile16 {
namespace {

// Within 38 columns, for the 40 columns of mode 7.
constexpr std::array<std::string_view, 22> kKeyHelp = {
    "TILE16 keys",
    "",
    "Arrows      move the cursor",
    "b l g c r m y w   colours 0 to 7",
    "B L G C R M Y W   colours 8 to 15",
    "Enter       show the pattern",
    "Esc         finish: show the code",
    "Backspace   undo (Ctrl+Z too)",
    "Ctrl+Y      redo",
    "Ctrl+arrow  roll the pattern",
    "F2          flip left to right",
    "F3          flip top to bottom",
    "F4          rotate (8 rows only)",
    "F5          invert the colours",
    "F6          mirror drawing",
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
      .show_help = [this] { editor::show_key_help(m_, kKeyHelp, kKeyHelpColour); },
      .show_mirror =
          [this](editor::Mirror mirror) {
            editor::show_mirror_label(m_, layout_for(screen_mode).mirror_label_column, mirror);
          },
      .fill_colour = [this](editor::Cell) { return brush_colour; },
      .pick = [this](int colour) { pick_brush(colour); },
  };
}

void Tile16::show_changed_grid(const editor::PatternGrid& before) {
  for (int row = 0; row < pattern_grid.rows(); ++row)
    for (int column = 0; column < pattern_grid.columns(); ++column)
      if (pattern_grid.at(column, row) != before.at(column, row)) draw_cell({column, row});
  encode_tile();
  show_preview();
}

void Tile16::pick_brush(int colour) {
  if (brush_chosen) draw_brush_box(0);
  brush_colour = colour;
  if (brush_chosen) draw_brush_box(15);
}

}  // namespace tile16
