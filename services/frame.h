// The screen as plain data: what a host shows and what a snapshot records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One character cell of the text screen, with its colours as shown.
struct TextCell {
  uint8_t ch = ' ';  // code page 437
  uint8_t fg = 7;    // 0..15
  uint8_t bg = 0;    // 0..7
  bool blink = false;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The sixteen standard colours of PC displays, by number.
inline constexpr std::array<Rgb, 16> kStandardColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

struct Frame {
  int mode = 0;      // 0 text; 1, 2, 7, 8, 9 graphics
  int columns = 80;  // text grid of the mode (40 or 80)
  int rows = 25;
  // Text mode: columns * rows cells, row after row.
  std::vector<TextCell> cells;
  // Graphics modes: width_px * height_px pixel values, row after row, and the colour shown for
  // each pixel value.
  int width_px = 0;
  int height_px = 0;
  std::vector<uint8_t> pixels;
  std::array<Rgb, 16> palette = kStandardColours;
  int colours = 16;  // pixel values in use: 4 in mode 1, 2 in mode 2, 16 otherwise
  // Text cursor, row and column from 1; shown only while a line is being entered.
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;
  // What a host's copy of the screen's text takes instead, where the program offers it: the
  // code lines of the code screen, as the program wrote them (a line that wraps over rows is
  // one line here). Empty elsewhere; a mode switch or clearing the screen empties it.
  std::string copy_text;
  // Bumped on every visible change, so a host can skip presenting an unchanged screen.
  uint64_t version = 0;

  bool is_text() const { return mode == 0; }
  const TextCell& cell(int row, int column) const {
    return cells[(row - 1) * columns + (column - 1)];
  }
  uint8_t pixel(int x, int y) const { return pixels[y * width_px + x]; }
};

}  // namespace vx
