// The editor screen: frame, labels, grid, preview, key help, colour legend and bars.
#include <array>
#include <string>
#include <string_view>

#include "tile16/layout.h"
#include "tile16/pattern.h"
#include "tile16/tile16.h"

namespace tile16 {
namespace {

// Code page 437: the four arrows (up, down, right, left) and the full block.
constexpr std::string_view kArrows = "\x18 \x19 \x1A \x1B";
constexpr char kFullBlock = '\xDB';

// Colour 7 or 15 plus 128: text that combines with the block under it by exclusive or.
constexpr int kXorLightGrey = 135;
constexpr int kXorWhite = 143;

// One row of the legend: a block of colour 7 with the first key cut out of it by exclusive or,
// then the other seven keys of the family, each in its own colour.
void draw_legend_row(vx::Machine& m, const Layout& layout, int row, int xor_colour,
                     int first_colour) {
  const int column = layout.legend_column;
  m.move_cursor(row, column);
  m.set_colors(7, 0);
  m.put_line(std::string_view(&kFullBlock, 1));
  m.set_colors(xor_colour, 0);
  m.move_cursor(row, column);
  // The keys of a row are those whose colours run from first_colour to first_colour + 7.
  m.put_text(colour_key_of(first_colour).key);
  for (int colour = first_colour + 1; colour <= first_colour + 7; ++colour) {
    m.set_colors(colour, 0);
    m.put_text(" " + std::string(colour_key_of(colour).key));
  }
}

// The bars are painted inside outlines of colour 8 that are then erased, and trimmed.
void draw_bars(vx::Machine& m, const Layout& l) {
  m.draw_box(l.bars_left_x, l.upper_top_y, l.bars_right_x, l.upper_bottom_y, 8);
  m.draw_box(l.bars_left_x, l.lower_top_y, l.bars_right_x, l.lower_bottom_y, 8);
  m.paint_tile(l.bars_left_x + 1, l.upper_top_y + 1, kBarTile, 8);
  m.paint_tile(l.bars_left_x + 1, l.lower_top_y + 1, kBarTile, 8);
  m.draw_box(l.bars_left_x, l.upper_top_y, l.bars_right_x, l.upper_bottom_y, 0);
  m.draw_box(l.bars_left_x, l.lower_top_y, l.bars_right_x, l.lower_bottom_y, 0);
  if (l.trim == BarTrim::boxes) {
    m.draw_box(l.bars_left_x, l.upper_top_y, l.bars_right_x - 1, l.upper_bottom_y - 1, 0);
    m.draw_box(l.bars_left_x, l.lower_top_y + 1, l.bars_right_x - 1, l.lower_bottom_y, 0);
  } else {
    m.draw_line(l.bars_right_x - 1, l.upper_top_y, l.bars_right_x - 1, l.lower_bottom_y, 0);
  }
}

}  // namespace

void Tile16::draw_editor_screen() {
  if (screen_mode > 10) screen_mode = 9;
  // The services refuse mode 10, which needs a monochrome display. A display that took it would
  // still find no editor screen for it: the failure is the same, right after the switch.
  m_.set_screen_mode(screen_mode);
  if (!has_layout(screen_mode)) report_failure(vx::error::illegal_function_call);
  const Layout& layout = layout_for(screen_mode);
  pattern_grid = editor::PatternGrid(8, row_count, kNewCellColour);

  m_.draw_line(0, layout.horizontal_y, layout.horizontal_x_to, layout.horizontal_y, 11);
  m_.draw_line(layout.first_vertical_x, 0, layout.first_vertical_x, layout.vertical_y_to, 3);
  m_.draw_line(layout.second_vertical_x, 0, layout.second_vertical_x, layout.vertical_y_to, 3);

  // Labels, row numbers and key help keep the text colour of the mode switch, 15.
  m_.move_cursor(1, layout.bytes_label_column);
  m_.put_line("Pattern Bytes");
  m_.move_cursor(1, layout.view_label_column);
  m_.put_line("Pattern View");

  for (int r = 1; r <= row_count; ++r) {
    m_.move_cursor(r + 3, layout.row_number_column);
    m_.put_formatted("##:", r);
    const int y = layout.first_row_y + (r - 1) * layout.vertical_step;
    for (int c = 1; c <= 8; ++c) {
      const int x = layout.first_cell_x + (c - 1) * layout.horizontal_step;
      m_.fill_box(x, y, layout.cell_w, layout.cell_h, pattern_grid.at(c - 1, r - 1),
                  vx::Corner::offset);
    }
  }

  tile = kInitialTile;
  show_preview();

  const std::array<HelpLine, 4>& help = layout.help;
  m_.move_cursor(help[0].row, help[0].column);
  m_.put_text(kArrows);
  m_.put_line(help[0].text);
  m_.move_cursor(help[1].row, help[1].column);
  m_.put_line(help[1].text);
  m_.move_cursor(help[2].row, help[2].column);
  m_.put_line(help[2].text);
  m_.move_cursor(help[3].row, help[3].column);
  m_.put_text(help[3].text);

  draw_legend_row(m_, layout, kLegendUpperRow, kXorLightGrey, 0);
  draw_legend_row(m_, layout, kLegendLowerRow, kXorWhite, 8);

  draw_bars(m_, layout);
}

}  // namespace tile16
