// The graphics half of the machine: modes, colours, drawing, the viewport and the tile fill.
#include "services/graphics/screen.h"

#include <algorithm>
#include <span>

#include "services/failure.h"
#include "services/graphics/colours.h"
#include "services/fonts/fonts.h"
#include "services/graphics/draw.h"
#include "services/graphics/modes.h"
#include "services/graphics/paint.h"

namespace vx {
namespace {

// A 6-bit EGA colour value (rgbRGB: bits 0-2 two-thirds intensity, bits 3-5 one third) as RGB.
Rgb ega_colour(int value) {
  // Each channel adds 0xAA for its high bit and 0x55 for its low bit. Value 20 has bits 2 and 4
  // set, so red is 0xAA, green 0x55 and blue 0, the same brown as standard colour 6.
  auto level = [&](int high_bit, int low_bit) {
    return static_cast<uint8_t>(((value >> high_bit) & 1) * 0xAA + ((value >> low_bit) & 1) * 0x55);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

// An omitted argument passes, since it means "leave this setting alone".
bool in_byte_range(std::optional<int> value) {
  return !value || (*value >= 0 && *value <= 255);
}

}  // namespace

void GraphicsScreen::switch_mode(int mode, int text_columns) {
  const gfx::ModeInfo& info = *gfx::find_mode(mode);
  int columns = info.columns;
  if (mode == 0) {
    // Text mode keeps the width of the mode it comes from: 40 after modes 1 and 7.
    bool narrow =
        screen_.mode == 1 || screen_.mode == 7 || (screen_.mode == 0 && screen_.columns == 40);
    columns = text_columns != 0 ? text_columns : (narrow && !screen_.cells.empty() ? 40 : 80);
  }
  screen_.mode = mode;
  screen_.copy_text.clear();
  screen_.columns = columns;
  screen_.rows = info.rows;
  screen_.width_px = info.width_px;
  screen_.height_px = info.height_px;
  screen_.colours = info.colours;
  screen_.pixels.assign(static_cast<size_t>(info.width_px) * info.height_px, 0);
  screen_.palette = gfx::colours_after_switch(mode);
  if (mode == 1) mode1_palette_ = 1;
  screen_.cells.assign(static_cast<size_t>(columns) * info.rows, TextCell{});
  pen_.reset(info.default_foreground);
  viewport_ = gfx::Rect{0, 0, info.width_px - 1, info.height_px - 1};
  touch();
}

int GraphicsScreen::set_screen_mode(int mode) {
  const gfx::ModeInfo* info = gfx::find_mode(mode);
  if (info == nullptr || !info->available) return error::illegal_function_call;
  // Asking for the current mode succeeds without clearing anything.
  if (mode != screen_.mode) switch_mode(mode);
  return 0;
}

int GraphicsScreen::set_text_width(int columns) {
  if (columns != 40 && columns != 80) return error::illegal_function_call;
  if (screen_.mode != 0 || screen_.columns != columns) switch_mode(0, columns);
  return 0;
}

int GraphicsScreen::set_colors(std::optional<int> a, std::optional<int> b) {
  int mode = screen_.mode;
  if (mode == 2) return error::illegal_function_call;
  if (mode == 1) {
    if (!in_byte_range(a) || !in_byte_range(b)) return error::illegal_function_call;
    if (a) screen_.palette[0] = kStandardColours[*a & 15];
    if (b) mode1_palette_ = *b & 1;
    for (int value = 1; value <= 3; ++value)
      screen_.palette[value] = gfx::mode1_colour(value, mode1_palette_);
    touch();
    return 0;
  }
  int background_limit = mode == 9 ? 63 : 15;
  if (!in_byte_range(a) || (b && (*b < 0 || *b > background_limit)))
    return error::illegal_function_call;
  if (a) pen_.set_foreground(*a);
  if (b) {
    screen_.palette[0] = mode == 9 ? ega_colour(*b) : kStandardColours[*b];
    touch();
  }
  return 0;
}

// The view points into screen_.pixels, so it must not be kept across a mode switch, which
// reassigns that buffer.
gfx::Plane GraphicsScreen::plane() {
  return gfx::Plane{screen_.pixels.data(), screen_.width_px, screen_.height_px};
}

std::optional<uint8_t> GraphicsScreen::pixel_colour(std::optional<int> colour) const {
  int c = colour.value_or(pen_.foreground());
  if (c < 0 || c > 255) return std::nullopt;
  return gfx::pixel_value(screen_.mode, c);
}

int GraphicsScreen::draw(Draw how, int x1, int y1, int x2, int y2, std::optional<int> colour,
                         Corner second) {
  if (screen_.mode == 0) return error::illegal_function_call;
  std::optional<uint8_t> c = pixel_colour(colour);
  if (!c) return error::illegal_function_call;
  // An offset corner is relative to the first one, so it is resolved before the viewport origin is
  // added: x1 = 5, x2 = 3 with the viewport at 10 draws from 15 to 18.
  if (second == Corner::offset) x2 += x1, y2 += y1;
  gfx::Plane p = plane();
  how(p, viewport_, x1 + viewport_.left, y1 + viewport_.top, x2 + viewport_.left,
      y2 + viewport_.top, *c);
  touch();
  return 0;
}

int GraphicsScreen::draw_line(int x1, int y1, int x2, int y2, std::optional<int> colour,
                              Corner second) {
  return draw(gfx::draw_line, x1, y1, x2, y2, colour, second);
}

int GraphicsScreen::draw_box(int x1, int y1, int x2, int y2, std::optional<int> colour,
                             Corner second) {
  return draw(gfx::draw_box, x1, y1, x2, y2, colour, second);
}

int GraphicsScreen::fill_box(int x1, int y1, int x2, int y2, std::optional<int> colour,
                             Corner second) {
  return draw(gfx::fill_box, x1, y1, x2, y2, colour, second);
}

int GraphicsScreen::set_viewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                                 std::optional<int> border) {
  if (screen_.mode == 0) return error::illegal_function_call;
  gfx::Rect screen = plane().bounds();
  // Corners are absolute pixels here and may come in any order, but the viewport must span at
  // least two pixels each way.
  if (x1 == x2 || y1 == y2 || !screen.contains(x1, y1) || !screen.contains(x2, y2))
    return error::illegal_function_call;
  std::optional<uint8_t> fill_colour, border_colour;
  if (fill && !(fill_colour = pixel_colour(fill))) return error::illegal_function_call;
  if (border && !(border_colour = pixel_colour(border))) return error::illegal_function_call;
  gfx::Rect view{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  gfx::Plane p = plane();
  if (fill_colour)
    gfx::fill_box(p, view, view.left, view.top, view.right, view.bottom, *fill_colour);
  // The border lies one pixel outside the view, so it is clipped to the screen instead. An edge
  // that falls off the screen is not drawn.
  if (border_colour)
    gfx::draw_box(p, screen, view.left - 1, view.top - 1, view.right + 1, view.bottom + 1,
                  *border_colour);
  viewport_ = view;
  touch();
  return 0;
}

int GraphicsScreen::reset_viewport() {
  if (screen_.mode == 0) return error::illegal_function_call;
  viewport_ = plane().bounds();
  return 0;
}

int GraphicsScreen::paint_tile(int x, int y, std::string_view tile, std::optional<int> border) {
  if (screen_.mode == 0) return error::illegal_function_call;
  int ax = x + viewport_.left;
  int ay = y + viewport_.top;
  // A start point outside the viewport succeeds without painting, before the tile or border is
  // checked.
  if (!viewport_.contains(ax, ay)) return 0;
  const gfx::ModeInfo& info = *gfx::find_mode(screen_.mode);
  int per_row = gfx::bytes_per_row(info.tile_layout);
  // Rounds up so that a short last row counts: 5 bytes at 4 a row make 2 rows. The limit of 64
  // rows therefore stops one-byte rows at 64 bytes, while four-byte rows can use all 255.
  int tile_rows = (static_cast<int>(tile.size()) + per_row - 1) / per_row;
  if (tile.empty() || tile.size() >= 256 || tile_rows > 64) return error::illegal_function_call;
  std::optional<uint8_t> border_colour = pixel_colour(border);
  if (!border_colour) return error::illegal_function_call;
  gfx::Plane p = plane();
  gfx::paint_tile(
      p, viewport_, ax, ay,
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(tile.data()), tile.size()),
      info.tile_layout, *border_colour);
  touch();
  return 0;
}

void GraphicsScreen::draw_glyph(int row, int column, uint8_t ch, int foreground) {
  // A foreground of 128 or more combines the glyph with what is there by exclusive or and leaves
  // the other pixels alone.
  const gfx::ModeInfo& info = *gfx::find_mode(screen_.mode);
  std::span<const uint8_t> rows = fonts::glyph(info.cell_height, ch);
  bool combine = foreground >= 128 && info.colours == 16;
  uint8_t colour = gfx::pixel_value(screen_.mode, combine ? (foreground & 15) : foreground);
  int x0 = (column - 1) * 8;
  int y0 = (row - 1) * info.cell_height;
  for (int dy = 0; dy < info.cell_height; ++dy) {
    uint8_t* line = &screen_.pixels[(y0 + dy) * screen_.width_px + x0];
    for (int dx = 0; dx < 8; ++dx) {
      bool set = rows[dy] & (0x80 >> dx);
      if (combine)
        line[dx] = set ? static_cast<uint8_t>(line[dx] ^ colour) : line[dx];
      else
        line[dx] = set ? colour : 0;
    }
  }
}

}  // namespace vx
