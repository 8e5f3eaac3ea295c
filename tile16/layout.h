// The editor screen's geometry: one table per screen mode. The screen, the editing loop and the
// preview all read these tables, so the cursor box and the painted cells always meet the cells
// that were drawn.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "editor/pointer_stroke.h"

namespace tile16 {

struct HelpLine {
  int row = 0;
  int column = 0;
  std::string_view text;
};

// How the bars are trimmed at the end: two boxes of colour 0 (modes 7 and 8), or one line of
// colour 0 down the right end of both bars (mode 9).
enum class BarTrim { boxes, line };

struct Layout {
  // Frame: a horizontal line of colour 11 from x 0, two vertical lines of colour 3 from y 0.
  int horizontal_y = 0;
  int horizontal_x_to = 0;
  int first_vertical_x = 0;
  int second_vertical_x = 0;
  int vertical_y_to = 0;
  // Labels on text row 1.
  int bytes_label_column = 0;
  int view_label_column = 0;

  // Grid. A cell is a box from its corner with the size (cell_w, cell_h), so it covers
  // cell_w + 1 by cell_h + 1 pixels.
  int first_cell_x = 0;
  int first_row_y = 0;
  int cell_w = 0;
  int cell_h = 0;
  int horizontal_step = 0;
  int vertical_step = 0;
  int row_number_column = 0;  // on text row pattern row + 3

  // Key help: line 1's text follows the four arrows.
  std::array<HelpLine, 4> help{};

  // Colour legend (text rows 21 and 23) and the two patterned bars.
  int legend_column = 0;
  int bars_left_x = 0;
  int bars_right_x = 0;
  int upper_top_y = 0;
  int upper_bottom_y = 0;
  int lower_top_y = 0;
  int lower_bottom_y = 0;
  BarTrim trim = BarTrim::boxes;

  // Preview viewport, corners inclusive.
  int preview_left = 0;
  int preview_top = 0;
  int preview_right = 0;
  int preview_bottom = 0;

  // Editing loop: the cursor box drawn from one pixel above and left of the cell's corner (the
  // frame just outside the cell), and the colour fill from one pixel inside it (the cell less
  // its rim).
  int cursor_box_w = 0;
  int cursor_box_h = 0;
  int colour_fill_w = 0;
  int colour_fill_h = 0;

  // Where the label of mirrored drawing stands on text row 25, right of the dividing lines,
  // where nothing else is written.
  int mirror_label_column = 0;
};

inline constexpr Layout kMode7Layout{
    .horizontal_y = 10,
    .horizontal_x_to = 310,
    .first_vertical_x = 148,
    .second_vertical_x = 150,
    .vertical_y_to = 199,
    .bytes_label_column = 4,
    .view_label_column = 25,
    .first_cell_x = 45,
    .first_row_y = 24,
    .cell_w = 8,
    .cell_h = 6,
    .horizontal_step = 10,
    .vertical_step = 8,
    .row_number_column = 3,
    .help = {{{17, 21, " Move cursor"},
              {19, 21, "LETTER Change color"},
              {21, 21, "ENTER  Show pattern"},
              {23, 21, "   ESC    Saves"}}},
    .legend_column = 2,
    .bars_left_x = 3,
    .bars_right_x = 132,
    .upper_top_y = 150,
    .upper_bottom_y = 155,
    .lower_top_y = 188,
    .lower_bottom_y = 193,
    .trim = BarTrim::boxes,
    .preview_left = 180,
    .preview_top = 24,
    .preview_right = 300,
    .preview_bottom = 120,
    .cursor_box_w = 10,
    .cursor_box_h = 8,
    .colour_fill_w = 6,
    .colour_fill_h = 4,
    .mirror_label_column = 22,
};

inline constexpr std::array<HelpLine, 4> kWideHelp = {{
    {21, 43, "............ Move cursor"},
    {22, 43, "COLORED LETTER.... Change Color"},
    {23, 43, "ENTER............. Show pattern"},
    {24, 43, "ESC...................... Saves"},
}};

inline constexpr Layout kMode8Layout{
    .horizontal_y = 10,
    .horizontal_x_to = 620,
    .first_vertical_x = 300,
    .second_vertical_x = 302,
    .vertical_y_to = 199,
    .bytes_label_column = 13,
    .view_label_column = 53,
    .first_cell_x = 83,
    .first_row_y = 24,
    .cell_w = 13,
    .cell_h = 6,
    .horizontal_step = 16,
    .vertical_step = 8,
    .row_number_column = 8,
    .help = kWideHelp,
    .legend_column = 10,
    .bars_left_x = 63,
    .bars_right_x = 200,
    .upper_top_y = 154,
    .upper_bottom_y = 158,
    .lower_top_y = 186,
    .lower_bottom_y = 190,
    .trim = BarTrim::boxes,
    .preview_left = 320,
    .preview_top = 24,
    .preview_right = 600,
    .preview_bottom = 140,
    .cursor_box_w = 15,
    .cursor_box_h = 8,
    .colour_fill_w = 11,
    .colour_fill_h = 4,
    .mirror_label_column = 43,
};

inline constexpr Layout kMode9Layout{
    .horizontal_y = 20,
    .horizontal_x_to = 620,
    .first_vertical_x = 300,
    .second_vertical_x = 302,
    .vertical_y_to = 349,
    .bytes_label_column = 13,
    .view_label_column = 53,
    .first_cell_x = 83,
    .first_row_y = 42,
    .cell_w = 13,
    .cell_h = 11,
    .horizontal_step = 16,
    .vertical_step = 14,
    .row_number_column = 8,
    .help = kWideHelp,
    .legend_column = 10,
    .bars_left_x = 63,
    .bars_right_x = 200,
    .upper_top_y = 272,
    .upper_bottom_y = 277,
    .lower_top_y = 326,
    .lower_bottom_y = 331,
    .trim = BarTrim::line,
    .preview_left = 320,
    .preview_top = 42,
    .preview_right = 600,
    .preview_bottom = 270,
    .cursor_box_w = 15,
    .cursor_box_h = 14,
    .colour_fill_w = 11,
    .colour_fill_h = 9,
    .mirror_label_column = 43,
};

// The colour legend's two text rows: colours 0 to 7 on the upper one, 8 to 15 on the lower, each
// letter two columns after the one before it from the layout's legend column on.
inline constexpr int kLegendUpperRow = 21;
inline constexpr int kLegendLowerRow = 23;

struct TextCell {
  int row = 0;
  int column = 0;
};

constexpr TextCell legend_cell(const Layout& layout, int colour) {
  return {colour < 8 ? kLegendUpperRow : kLegendLowerRow, layout.legend_column + 2 * (colour % 8)};
}

// The colour whose letter stands in the text cell, if any.
constexpr std::optional<int> legend_colour_at(const Layout& layout, TextCell cell) {
  const int offset = cell.column - layout.legend_column;
  if (offset < 0 || offset > 14 || offset % 2 != 0) return std::nullopt;
  if (cell.row == kLegendUpperRow) return offset / 2;
  if (cell.row == kLegendLowerRow) return 8 + offset / 2;
  return std::nullopt;
}

// The grid as the pointer finds its cells: each cell's area starts at its cursor box's corner,
// one pixel above and left of the cell, and runs a step on, so the lines between cells belong to
// the cells too.
constexpr editor::CellGrid pointer_grid(const Layout& layout, int row_count) {
  return {layout.first_cell_x - 1,
          layout.first_row_y - 1,
          layout.horizontal_step,
          layout.vertical_step,
          8,
          row_count};
}

// Whether the editor has a screen for the mode: 7, 8 and 9 (11 and 12 are switched as 9 before
// they get here). Mode 10 has none.
constexpr bool has_layout(int screen_mode) {
  return screen_mode >= 7 && screen_mode <= 9;
}

// The layout of a mode that has one; any other mode gets mode 9's.
constexpr const Layout& layout_for(int screen_mode) {
  switch (screen_mode) {
    case 7:
      return kMode7Layout;
    case 8:
      return kMode8Layout;
    default:
      return kMode9Layout;
  }
}

// The top-left corner of the cell in grid row edit_row (from 1) and column column (from 1 at the
// left), where the editing loop draws the cursor box around it and the colour fill inside it.
struct CellCorner {
  int x = 0;
  int y = 0;
};
constexpr CellCorner cell_corner(const Layout& layout, int edit_row, int column) {
  return {(column - 1) * layout.horizontal_step + layout.first_cell_x,
          (edit_row + 2) * layout.vertical_step};
}

}  // namespace tile16
