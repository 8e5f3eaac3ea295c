// The workshop in TILE4: its key help, the cell colour that F7 fills with and that F8 picks for
// the colour cycle, and the grid shown anew after an operation.
#include <array>
#include <string_view>

#include "editor/workshop_screen.h"
#include "tile4/tile4.h"

namespace tile4 {
namespace {

// The key help around the workshop's shared keys (editor/workshop_screen.cpp).
constexpr std::array<std::string_view, 6> kKeyHelpFirst = {
    "TILE4 keys",
    "",
    "Arrows      move the cursor",
    "Space       the next colour",
    "Enter       show the pattern",
    "Esc         finish: show the code",
};
constexpr std::array<std::string_view, 6> kKeyHelpLast = {
    "F7          fill with cursor colour",
    "F8          pick it for Space",
    "F1          these keys",
    "Mouse: left gives the next colour,",
    "right colour 0, middle picks.",
    "Any key goes back to the pattern.",
};

}  // namespace

editor::Workshop::Hooks Tile4::workshop_hooks() {
  return {
      .show_change = [this](const editor::PatternGrid& before) { show_changed_grid(before); },
      .show_help =
          [this] { editor::show_key_help(m_, kKeyHelpFirst, kKeyHelpLast, std::nullopt); },
      .show_mirror =
          [this](editor::Mirror mirror) {
            editor::show_mirror_label(m_, layout().mirror_label_column, mirror);
          },
      .fill_colour = [this](editor::Cell cursor) { return pattern_grid.at(cursor); },
      .pick = [this](int colour) { current_colour.stand_at(colour); },
  };
}

void Tile4::show_changed_grid(const editor::PatternGrid& before) {
  for (const editor::Cell cell : editor::changed_cells(before, pattern_grid)) draw_cell(cell);
  encode_tile();
  show_preview();
}

}  // namespace tile4
