// The editor screen: rules, headings, row labels, the grid of cells, the initial preview and the
// key legend, laid out by the table of the mode.
#include <string>

#include "tile4/tile4.h"

namespace tile4 {

void Tile4::draw_editor_screen() {
  const CgaLayout& l = layout();
  m_.set_screen_mode(screen_mode);
  if (screen_mode == 1) m_.set_colors(0, palette);  // background black, the chosen palette

  for (const Line& rule : {l.top_rule, l.dividers[0], l.dividers[1]})
    m_.draw_line(rule.from.x, rule.from.y, rule.to.x, rule.to.y, 1);
  // Text stands in the mode's foreground colour, 3 in mode 1 and 1 in mode 2.
  m_.move_cursor(1, l.pattern_bytes_column);
  m_.put_line("Pattern Bytes");
  m_.move_cursor(1, l.pattern_view_column);
  m_.put_line("Pattern View");

  pattern_grid = editor::PatternGrid(l.cells_per_row, row_count, l.initial_colour);
  for (int r = 1; r <= row_count; ++r) {
    m_.move_cursor(r + 3, l.label_column);
    m_.put_formatted("##:", r);
    for (int k = 1; k <= l.cells_per_row; ++k) {
      const auto [x, y] = cell_origin(l, r, k);
      m_.fill_box(x, y, x + l.cell_far_corner.x, y + l.cell_far_corner.y,
                  pattern_grid.at(k - 1, r - 1));
    }
  }

  tile = std::string(kInitialTile);
  show_preview();

  m_.move_cursor(l.legend_row, l.legend_column);
  m_.put_text(kLegendArrows);
  for (int i = 0; i + 1 < l.legend_line_count; ++i) m_.put_line(l.legend_lines[i]);
  m_.put_text(l.legend_lines[l.legend_line_count - 1]);
}

}  // namespace tile4
