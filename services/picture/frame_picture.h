// The screen as the PC's display shows it, in pixels: the one renderer of frames for every
// host and the snapshots. Text mode is drawn with the 8x16 glyphs at 640 pixels across (a
// 40-column cell is 16 pixels wide, each glyph pixel doubled); blinking cells show only their
// background while the phase has the characters off; the cursor is the PC's underline in the
// cell's foreground colour. Graphics modes are drawn at their own pixel size in the colours
// shown. The pixels come in the format that the caller's screen takes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "services/frame.h"
#include "services/picture/blink.h"

namespace vx::picture {

enum class Format {
  rgb,     // three bytes a pixel: red, green, blue (the snapshots' PNG)
  argb32,  // a 32-bit word a pixel, 0xFFRRGGBB in the machine's byte order (the window)
  rgba,    // four bytes a pixel: red, green, blue, 255 (the page's canvas)
};

constexpr int bytes_per_pixel(Format format) {
  return format == Format::rgb ? 3 : 4;
}

// The window's word for a colour: 0xFFRRGGBB.
constexpr uint32_t argb32_of(Rgb colour) {
  return 0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
}

// A colour as one pixel of the format: its bytes in memory order, the first
// bytes_per_pixel(format) of them.
using Encoded = std::array<uint8_t, 4>;
Encoded encode(Rgb colour, Format format);

struct PictureSize {
  int width_px = 0;
  int height_px = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size of a frame's picture. A frame that does not hold together (a graphics screen whose
// pixels do not fill it, a text grid of no column or of more than 80) has an empty picture;
// cells missing from a text grid show as blanks.
PictureSize picture_size(const Frame& frame);

// Where a picture is drawn: its top-left pixel's first byte, and the bytes from row to row.
struct Target {
  uint8_t* pixels = nullptr;
  ptrdiff_t stride_bytes = 0;
  Format format = Format::rgba;
};

// Draws the picture rows first_row .. end_row - 1 of the frame in the phase into the target,
// whose first row is the picture's row 0. Rows outside the picture are left alone.
void draw_rows(const Frame& frame, BlinkPhase phase, Target target, int first_row, int end_row);

// A whole picture of its own: width x height pixels of the format, row after row.
struct Pixels {
  PictureSize size;
  Format format = Format::rgba;
  std::vector<uint8_t> bytes;
};
Pixels draw_picture(const Frame& frame, BlinkPhase phase, Format format);

// The rows of a picture that changed: first_row .. end_row - 1; none when they are equal.
struct Rows {
  int first_row = 0;
  int end_row = 0;
  bool empty() const { return end_row <= first_row; }
  friend bool operator==(const Rows&, const Rows&) = default;
};

// A picture kept up to date with the screen it shows: each update draws only the rows in which
// the new frame or phase differs from the one drawn before (a blinking cursor redraws its own
// row of cells, a graphics screen the pixel rows that changed).
class LivePicture {
 public:
  explicit LivePicture(Format format) : format_(format) {}

  // Brings the picture to the frame in the phase; returns the rows that were drawn (all of them
  // when the picture's size or colours changed).
  Rows update(const Frame& frame, BlinkPhase phase);

  PictureSize size() const { return size_; }
  Format format() const { return format_; }
  const uint8_t* pixels() const { return pixels_.get(); }
  size_t stride_bytes() const {
    return static_cast<size_t>(size_.width_px) * static_cast<size_t>(bytes_per_pixel(format_));
  }

 private:
  Rows changed_rows(const Frame& frame, BlinkPhase phase) const;

  Format format_;
  PictureSize size_;
  // Left uninitialised when made: every pixel is drawn before it is read.
  std::unique_ptr<uint8_t[]> pixels_;
  size_t capacity_ = 0;
  bool drawn_ = false;
  Frame shown_;  // the frame and phase the pixels show
  BlinkPhase shown_phase_;
};

}  // namespace vx::picture
