#include "symbol_picture.h"

#include <chafa.h>

#include <cstring>
#include <utility>

#include "cp437.h"

namespace vx::term {
namespace {

Rgb unpacked(gint colour) {
  return Rgb{static_cast<uint8_t>((colour >> 16) & 0xFF),
             static_cast<uint8_t>((colour >> 8) & 0xFF), static_cast<uint8_t>(colour & 0xFF)};
}

// Characters that a drawn line matches as often as text does. Where a text cell spans two
// terminal cells, one of them would stand next to a blank and cut the line into dashes.
bool line_like(uint8_t ch) {
  return ch == '_' || ch == '-' || (ch >= 0xB0 && ch <= 0xDF);
}

}  // namespace

SymbolPicture::SymbolPicture()
    : symbols_(chafa_symbol_map_new()), config_(chafa_canvas_config_new()) {
  // Blocks, halves, quadrants and eighths for areas; the light lines of box drawing (─ │ and
  // their corners and crossings) for the one-pixel lines and frames that would vanish into the
  // blocks.
  chafa_symbol_map_add_by_tags(
      symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                             CHAFA_SYMBOL_TAG_SOLID));
  chafa_symbol_map_add_by_range(symbols_, 0x2500, 0x2500);
  chafa_symbol_map_add_by_range(symbols_, 0x2502, 0x2502);
  for (gunichar corner : {0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C})
    chafa_symbol_map_add_by_range(symbols_, corner, corner);
  chafa_canvas_config_set_canvas_mode(config_, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_symbol_map(config_, symbols_);
  // The screen has few colours and hard edges: colours are taken from the pixels (the median,
  // not a blend), with no contrast boost and no dithering.
  chafa_canvas_config_set_color_extractor(config_, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_preprocessing_enabled(config_, FALSE);
  chafa_canvas_config_set_dither_mode(config_, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_work_factor(config_, 0.1f);
  // A picture of 80 x 25 cells is too small to gain from threads; they only cost processor.
  chafa_set_n_threads(1);
}

SymbolPicture::~SymbolPicture() {
  chafa_canvas_config_unref(config_);
  chafa_symbol_map_unref(symbols_);
}

const CellGrid& SymbolPicture::render(const Frame& frame, int columns, int rows) {
  const bool same_picture = grid_.columns == columns && grid_.rows == rows &&
                            width_px_ == frame.width_px && height_px_ == frame.height_px &&
                            palette_ == frame.palette && pixels_.size() == frame.pixels.size();
  // Rows of cells can be converted apart only when each covers whole rows of pixels.
  const bool rows_apart = frame.height_px % rows == 0;
  int first = 0, last = rows - 1;
  if (same_picture && rows_apart) {
    const int band = frame.height_px / rows;
    const size_t line = static_cast<size_t>(frame.width_px);
    first = rows;
    last = -1;
    for (int r = 0; r < rows; ++r) {
      const size_t start = static_cast<size_t>(r) * band * line;
      if (std::memcmp(&pixels_[start], &frame.pixels[start], band * line) != 0) {
        first = std::min(first, r);
        last = r;
      }
    }
  }
  grid_.columns = columns;
  grid_.rows = rows;
  grid_.cells.resize(static_cast<size_t>(columns) * rows);
  if (first <= last) convert(frame, first, last);
  pixels_ = frame.pixels;
  palette_ = frame.palette;
  width_px_ = frame.width_px;
  height_px_ = frame.height_px;
  return grid_;
}

void SymbolPicture::convert(const Frame& frame, int first, int last) {
  // The pixel rows under cell rows first..last; all of them when the rows do not divide.
  const bool whole = first == 0 && last == grid_.rows - 1;
  const int top_px = whole ? 0 : first * frame.height_px / grid_.rows;
  const int bottom_px = whole ? frame.height_px : (last + 1) * frame.height_px / grid_.rows;
  const int height = bottom_px - top_px;
  rgba_.resize(static_cast<size_t>(frame.width_px) * height * 4);
  const uint8_t* source = &frame.pixels[static_cast<size_t>(top_px) * frame.width_px];
  for (size_t i = 0; i < static_cast<size_t>(frame.width_px) * height; ++i) {
    const Rgb& c = frame.palette[source[i] & 15];
    rgba_[i * 4] = c.r;
    rgba_[i * 4 + 1] = c.g;
    rgba_[i * 4 + 2] = c.b;
    rgba_[i * 4 + 3] = 0xFF;
  }
  const int band_rows = last - first + 1;
  chafa_canvas_config_set_geometry(config_, grid_.columns, band_rows);
  ChafaCanvas* canvas = chafa_canvas_new(config_);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(), frame.width_px,
                               height, frame.width_px * 4);
  for (int y = 0; y < band_rows; ++y) {
    for (int x = 0; x < grid_.columns; ++x) {
      gint fg = 0, bg = 0;
      chafa_canvas_get_colors_at(canvas, x, y, &fg, &bg);
      gunichar ch = chafa_canvas_get_char_at(canvas, x, y);
      grid_.cells[(first + y) * grid_.columns + x] =
          ScreenCell{ch ? static_cast<char32_t>(ch) : U' ', unpacked(fg), unpacked(bg), false};
    }
  }
  chafa_canvas_unref(canvas);
  overlay_text(frame, first, last);
}

const GlyphMatcher& SymbolPicture::matcher(int cell_height) {
  if (!matcher_ || matcher_->cell_height() != cell_height) matcher_.emplace(cell_height);
  return *matcher_;
}

void SymbolPicture::overlay_text(const Frame& frame, int first, int last) {
  if (frame.columns <= 0 || frame.rows <= 0) return;
  const int cell_width = frame.width_px / frame.columns;
  const int cell_height = frame.height_px / frame.rows;
  if (cell_width != 8 || (cell_height != 8 && cell_height != 14)) return;
  if (grid_.rows != frame.rows || grid_.columns % frame.columns != 0) return;
  const int span = grid_.columns / frame.columns;  // terminal cells per text cell
  const GlyphMatcher& glyphs = matcher(cell_height);
  std::array<uint8_t, 16> bits{};
  for (int row = first; row <= last; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      const int x0 = column * 8, y0 = row * cell_height;
      // The cell must hold exactly two pixel values.
      int paper = frame.pixel(x0, y0), ink = -1;
      bool two_colours = true;
      for (int y = 0; y < cell_height && two_colours; ++y) {
        uint8_t line = 0;
        for (int x = 0; x < 8; ++x) {
          int value = frame.pixel(x0 + x, y0 + y);
          if (value == paper) continue;
          if (ink < 0) ink = value;
          if (value != ink) two_colours = false;
          line |= static_cast<uint8_t>(0x80 >> x);
        }
        bits[y] = line;
      }
      // The PC writes text on a graphics screen over pixel value 0; the editors also write
      // black letters on coloured boxes. Two-coloured cells of other colours are drawings,
      // whatever glyph they happen to resemble.
      if (!two_colours || ink < 0 || (paper != 0 && ink != 0)) continue;
      std::span<const uint8_t> shape(bits.data(), cell_height);
      std::optional<uint8_t> ch = glyphs.match(shape);
      if (!ch) {
        std::swap(ink, paper);
        for (int y = 0; y < cell_height; ++y) bits[y] = static_cast<uint8_t>(~bits[y]);
        ch = glyphs.match(shape);
      }
      if (!ch || (span > 1 && line_like(*ch))) continue;
      ScreenCell text{kCp437Unicode[*ch], frame.palette[ink & 15], frame.palette[paper & 15],
                      false};
      ScreenCell* out = &grid_.cells[row * grid_.columns + column * span];
      out[0] = text;
      for (int i = 1; i < span; ++i) out[i] = ScreenCell{U' ', text.fg, text.bg, false};
    }
  }
}

}  // namespace vx::term
