#include "services/hosts/window/frame_image.h"

#include <algorithm>

#include "services/fonts/fonts.h"

namespace vx::window {
namespace {

// The VGA text screen: 8x16 character cells, 640 pixels across whatever the column count.
constexpr int kGlyphHeight = 16;
constexpr int kTextWidthPx = 640;
// The cursor as the VGA BIOS sets it for 16-line cells: scan lines 13 and 14 (from 0).
constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;

void draw_text(const Frame& frame, BlinkPhase phase, Image& image) {
  image.width_px = kTextWidthPx;
  image.height_px = frame.rows * kGlyphHeight;
  const size_t size = static_cast<size_t>(image.width_px) * std::max(image.height_px, 0);
  // At most 80 columns: with 81, cell_w would be 7 and scale 0, and no glyph pixel would be drawn.
  if (frame.columns <= 0 || frame.columns > kTextWidthPx / 8 ||
      frame.cells.size() != static_cast<size_t>(frame.columns) * frame.rows) {
    image.argb.assign(size, argb_of(Rgb{}));  // not a grid this display shows: black, no crash
    return;
  }
  image.argb.resize(size);  // every pixel is written below
  // 80 columns give cells 8 wide at scale 1; 40 columns give 16 at scale 2.
  const int cell_w = kTextWidthPx / frame.columns;
  const int scale = cell_w / 8;
  const int cursor_row = std::clamp(frame.cursor_row, 1, frame.rows);
  const int cursor_column = std::clamp(frame.cursor_column, 1, frame.columns);
  const bool cursor_shown = frame.cursor_visible && phase.cursor_on;
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const TextCell& cell = frame.cell(row, column);
      const uint32_t fg = argb_of(kStandardColours[cell.fg & 15]);
      const uint32_t bg = argb_of(kStandardColours[cell.bg & 7]);
      const bool show_glyph = !cell.blink || phase.characters_on;
      const bool cursor_here = cursor_shown && row == cursor_row && column == cursor_column;
      std::span<const uint8_t> glyph = fonts::glyph(kGlyphHeight, cell.ch);
      for (int line = 0; line < kGlyphHeight; ++line) {
        // A glyph with fewer lines than the cell counts as blank below its end.
        uint8_t bits = show_glyph && line < static_cast<int>(glyph.size()) ? glyph[line] : 0;
        // This comes after the blink has cleared the bits, so the cursor still shows on a cell
        // whose character is off.
        if (cursor_here && line >= kCursorFirstLine && line <= kCursorLastLine) bits = 0xFF;
        uint32_t* out =
            &image.argb[static_cast<size_t>((row - 1) * kGlyphHeight + line) * image.width_px +
                        (column - 1) * cell_w];
        for (int bit = 0; bit < 8; ++bit) {
          // The highest bit is the leftmost pixel.
          uint32_t colour = (bits & (0x80 >> bit)) ? fg : bg;
          for (int i = 0; i < scale; ++i) *out++ = colour;
        }
      }
    }
  }
}

void draw_pixels(const Frame& frame, Image& image) {
  image.width_px = frame.width_px;
  image.height_px = frame.height_px;
  if (frame.pixels.size() != static_cast<size_t>(frame.width_px) * frame.height_px) {
    image.width_px = image.height_px = 0;  // nothing to show rather than a read past the end
    image.argb.clear();
    return;
  }
  // The 16 colours are converted once here, so each pixel costs only a table look-up.
  std::array<uint32_t, 16> shown;
  for (size_t value = 0; value < shown.size(); ++value)
    shown[value] = argb_of(frame.palette[value]);
  image.argb.resize(frame.pixels.size());
  std::transform(frame.pixels.begin(), frame.pixels.end(), image.argb.begin(),
                 [&](uint8_t value) { return shown[value & 15]; });
}

}  // namespace

uint32_t argb_of(Rgb colour) {
  // Alpha is full: red 1, green 2, blue 3 gives 0xFF010203.
  return 0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
}

void draw_frame(const Frame& frame, BlinkPhase phase, Image& image) {
  if (frame.is_text()) {
    draw_text(frame, phase, image);
  } else {
    draw_pixels(frame, image);
  }
}

Blinks blinks_of(const Frame& frame) {
  if (!frame.is_text()) return {};
  Blinks blinks;
  blinks.characters = std::any_of(frame.cells.begin(), frame.cells.end(),
                                  [](const TextCell& cell) { return cell.blink; });
  blinks.cursor = frame.cursor_visible;
  return blinks;
}

}  // namespace vx::window
