// The rows prompt, the palette prompt of mode 1, and the rules of the pattern grid: which grid
// element the editing cursor names and which colour the Space key gives next.
#include <array>
#include <string_view>

#include "tile4/tile4.h"

namespace tile4 {
namespace {

struct Swatch {
  int foreground = 0, background = 0;
};

// A swatch is a blank, so only its background shows: red, green, brown for palette 0, and
// magenta, cyan, light grey for palette 1, the colours a CGA shows for pixel values 1 to 3.
struct PaletteLine {
  std::string_view label;
  std::array<Swatch, 3> swatches;
};

constexpr std::array<PaletteLine, 2> kPaletteLines = {{
    {"      Palette 0: ", {{{4, 4}, {2, 2}, {6, 6}}}},
    {"      Palette 1: ", {{{4, 5}, {2, 3}, {6, 7}}}},
}};

}  // namespace

void Tile4::ask_rows_and_palette() {
  m_.set_colors(14, 0);
  m_.put_line("");
  m_.put_text("Enter the number of rows in the pattern grid (1-16): ");
  // The answer stands one blank after the prompt.
  int answer_row = m_.cursor_row();
  int answer_column = m_.cursor_column() + 1;
  m_.put_line("");
  m_.set_colors(11, 0);
  do {
    row_count = ask_number_at(answer_row, answer_column);
  } while (row_count < 1 || row_count > 16);
  if (row_count > layout().most_rows) row_count = layout().most_rows;
  if (screen_mode == 1) ask_palette();
}

void Tile4::ask_palette() {
  m_.set_colors(14, 0);
  m_.put_line("");
  m_.put_text("Choose a palette (0 or 1):");
  const int answer_row = m_.cursor_row();
  const int answer_column = m_.cursor_column() + 1;
  m_.put_line("");
  m_.set_colors(7, 0);
  m_.put_line("");
  for (size_t line = 0; line < kPaletteLines.size(); ++line) {
    if (line > 0) m_.set_colors(7, 0);
    m_.put_text(kPaletteLines[line].label);
    const std::array<Swatch, 3>& swatches = kPaletteLines[line].swatches;
    for (size_t i = 0; i < swatches.size(); ++i) {
      m_.set_colors(swatches[i].foreground, swatches[i].background);
      if (i + 1 < swatches.size())
        m_.put_text(" ");
      else
        m_.put_line(" ");
    }
  }
  m_.set_colors(11, 0);
  do {
    palette = ask_number_at(answer_row, answer_column);
  } while (palette != 0 && palette != 1);
}

int Tile4::ask_number_at(int row, int column) {
  m_.move_cursor(row, column);
  m_.put_text("    ");
  m_.move_cursor(row, column);
  return m_.input_integer();
}

editor::Cell Tile4::cell_index(int row, int column) const {
  return {cells_per_row() - 1 - column, row - 1};
}

void Tile4::next_colour(editor::Cell cell) {
  pattern_grid.set(cell, current_colour.step(layout()));
}

void Tile4::draw_cell(editor::Cell cell) {
  const CgaLayout& l = layout();
  const Point at = cell_origin(l, cell.row + 1, cell.column + 1);
  m_.fill_box(at.x + l.repaint_near_corner.x, at.y + l.repaint_near_corner.y,
              at.x + l.repaint_far_corner.x, at.y + l.repaint_far_corner.y, pattern_grid.at(cell));
}

}  // namespace tile4
