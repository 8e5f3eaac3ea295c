// Everything about TILE4 that differs between CGA mode 1 (320 x 200, four colours, cells two
// bits wide) and mode 2 (640 x 200, two colours, cells one bit wide), as one table per mode.
// Pixel coordinates are absolute; text positions count rows and columns from 1.
#pragma once

#include <array>
#include <string_view>

#include "services/graphics/tile_format.h"

namespace tile4 {

struct Point {
  int x = 0, y = 0;
};

struct Line {
  Point from, to;
};

struct CgaLayout {
  int screen_mode = 0;

  // The pattern grid
  int cells_per_row = 0;
  vx::gfx::TileLayout tile_layout = vx::gfx::TileLayout::bits1;  // a byte a row
  int most_rows = 0;  // a larger answer to the rows prompt is taken as this
  // The colour cycle of the Space key: the colour that follows each current colour.
  std::array<int, 4> next_colour{};

  // The grid of cells on the editor screen. Cell k of grid row r has its top-left pixel at
  // (first_x + pitch * (k - 1), first_y + row_pitch * (r - 1)); offsets below are from that
  // pixel.
  int first_x = 0;
  int pitch = 0;
  int first_y = 24;  // level with text row 4
  int row_pitch = 8;
  Point cell_far_corner;     // the filled cell
  Point cursor_near_corner;  // the cursor box runs one pixel outside the cell
  Point cursor_far_corner;
  Point repaint_near_corner;  // Space repaints the cell less its rim
  Point repaint_far_corner;
  int initial_colour = 0;  // every cell starts in it, and the rims keep it

  // Rules, headings, row labels
  Line top_rule;
  std::array<Line, 2> dividers;
  int pattern_bytes_column = 0;  // both headings stand on row 1
  int pattern_view_column = 0;
  int label_column = 0;  // grid row r is labelled on text row r + 3

  // The key legend: the arrows at (row, column), then the lines; the last has no line end, so
  // the screen never scrolls.
  int legend_row = 0;
  int legend_column = 0;
  std::array<std::string_view, 7> legend_lines{};
  int legend_line_count = 0;

  // The preview viewport and the colour of its frame
  Point preview_near_corner;
  Point preview_far_corner;
  int frame_colour = 0;

  // Where the label of mirrored drawing stands on text row 25, right of the dividing lines,
  // where nothing else is written.
  int mirror_label_column = 0;
};

// The tile of a new editor screen, until the first Enter: one row, every pixel on.
inline constexpr std::string_view kInitialTile = "\xFF";

// The arrows up, down, right and left of code page 437, blank after blank.
inline constexpr std::string_view kLegendArrows = "\x18 \x19 \x1A \x1B";

inline constexpr CgaLayout kMode1Layout = {
    .screen_mode = 1,
    .cells_per_row = 4,
    .tile_layout = vx::gfx::TileLayout::bits2,
    .most_rows = 10,
    .next_colour = {3, 0, 1, 2},
    .first_x = 55,
    .pitch = 10,
    .cell_far_corner = {8, 6},
    .cursor_near_corner = {-1, -1},
    .cursor_far_corner = {9, 7},
    .repaint_near_corner = {1, 1},
    .repaint_far_corner = {7, 5},
    .initial_colour = 3,
    .top_rule = {{0, 10}, {310, 10}},
    .dividers = {{{{158, 0}, {158, 199}}, {{160, 0}, {160, 199}}}},
    .pattern_bytes_column = 4,
    .pattern_view_column = 25,
    .label_column = 4,
    .legend_row = 16,
    .legend_column = 1,
    .legend_lines = {" Move cursor", "", "SPACEBAR    Change", "", "ENTER  Show pattern", "",
                     "   ESC    Saves"},
    .legend_line_count = 7,
    .preview_near_corner = {180, 24},
    .preview_far_corner = {300, 160},
    .frame_colour = 2,
    .mirror_label_column = 22,
};

inline constexpr CgaLayout kMode2Layout = {
    .screen_mode = 2,
    .cells_per_row = 8,
    .tile_layout = vx::gfx::TileLayout::bits1,
    .most_rows = 16,
    .next_colour = {1, 0, 0, 0},
    .first_x = 80,
    .pitch = 16,
    .cell_far_corner = {13, 6},
    .cursor_near_corner = {-1, -1},
    .cursor_far_corner = {14, 7},
    .repaint_near_corner = {1, 1},
    .repaint_far_corner = {12, 5},
    .initial_colour = 1,
    .top_rule = {{0, 10}, {620, 10}},
    .dividers = {{{{300, 0}, {300, 199}}, {{302, 0}, {302, 199}}}},
    .pattern_bytes_column = 13,
    .pattern_view_column = 53,
    .label_column = 8,
    .legend_row = 21,
    .legend_column = 4,
    .legend_lines = {"........... Move cursor", "   SPACEBAR......... Change Color",
                     "   ENTER...........  Show pattern", "   ESC..................... Saves"},
    .legend_line_count = 4,
    .preview_near_corner = {320, 24},
    .preview_far_corner = {622, 160},
    .frame_colour = 1,
    .mirror_label_column = 43,
};

// The table of a screen mode, 1 or 2.
constexpr const CgaLayout& layout_of(int screen_mode) {
  return screen_mode == 1 ? kMode1Layout : kMode2Layout;
}

// The top-left pixel of cell k (from 1 at the left) of grid row r (from 1 at the top).
constexpr Point cell_origin(const CgaLayout& layout, int r, int k) {
  return {layout.first_x + layout.pitch * (k - 1), layout.first_y + layout.row_pitch * (r - 1)};
}

// A grid row is a tile row.
static_assert(kMode1Layout.cells_per_row == vx::gfx::pixels_per_row(kMode1Layout.tile_layout));
static_assert(kMode2Layout.cells_per_row == vx::gfx::pixels_per_row(kMode2Layout.tile_layout));

}  // namespace tile4
