#include "services/picture/frame_picture.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "services/fonts/fonts.h"

namespace vx::picture {
namespace {

// The VGA text screen: 8x16 character cells; a 40-column cell is drawn twice as wide.
constexpr int kGlyphWidthPx = 8;
constexpr int kGlyphHeightPx = 16;
constexpr int kMostColumns = 80;
// The cursor as the VGA BIOS sets it for 16-line cells: scan lines 13 and 14 (from 0).
constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;

using Colours = std::array<Encoded, 16>;

int glyph_scale(const Frame& frame) {
  return frame.columns <= 40 ? 2 : 1;
}

bool text_grid_shown(const Frame& frame) {
  return frame.columns >= 1 && frame.columns <= kMostColumns && frame.rows >= 1;
}

bool graphics_shown(const Frame& frame) {
  return frame.width_px > 0 && frame.height_px > 0 &&
         frame.pixels.size() ==
             static_cast<size_t>(frame.width_px) * static_cast<size_t>(frame.height_px);
}

// The cell as the adapter shows it: sixteen foregrounds, eight backgrounds. A cell missing from
// a short cell vector reads as a blank. Row and column from 0.
TextCell shown_cell(const Frame& frame, int row, int column) {
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(frame.columns) +
                       static_cast<size_t>(column);
  TextCell cell = index < frame.cells.size() ? frame.cells[index] : TextCell{};
  cell.fg &= 0x0F;
  cell.bg &= 0x07;
  return cell;
}

// The cell under the cursor while it shows (row and column from 0), or none.
struct CursorCell {
  bool shown = false;
  int row = 0, column = 0;
  friend bool operator==(const CursorCell&, const CursorCell&) = default;
};

CursorCell cursor_cell(const Frame& frame, BlinkPhase phase) {
  if (!frame.is_text() || !frame.cursor_visible || !phase.cursor_on) return {};
  return {true, std::clamp(frame.cursor_row, 1, frame.rows) - 1,
          std::clamp(frame.cursor_column, 1, frame.columns) - 1};
}

Colours encoded(const std::array<Rgb, 16>& colours, Format format) {
  Colours out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = encode(colours[i], format);
  return out;
}

template <int kBytes>
[[gnu::always_inline]] inline uint8_t* put(uint8_t* out, const Encoded& pixel) {
  std::memcpy(out, pixel.data(), kBytes);
  return out + kBytes;
}

// Cell by cell: each cell's colours and glyph are looked up once for all of its lines in the
// rows drawn.
template <int kBytes>
void draw_text_rows(const Frame& frame, BlinkPhase phase, Target target, int first, int end) {
  const Colours colours = encoded(kStandardColours, target.format);
  const int scale = glyph_scale(frame);
  const ptrdiff_t cell_bytes = ptrdiff_t{kGlyphWidthPx} * scale * kBytes;
  const CursorCell cursor = cursor_cell(frame, phase);
  for (int row = first / kGlyphHeightPx; row * kGlyphHeightPx < end; ++row) {
    const int top = row * kGlyphHeightPx;
    const int first_line = std::max(first - top, 0);
    const int end_line = std::min(end - top, kGlyphHeightPx);
    for (int column = 0; column < frame.columns; ++column) {
      const TextCell cell = shown_cell(frame, row, column);
      const std::span<const uint8_t> glyph = fonts::glyph(kGlyphHeightPx, cell.ch);
      const bool show_glyph = !cell.blink || phase.characters_on;
      const bool cursor_here = cursor.shown && cursor.row == row && cursor.column == column;
      const Encoded& fg = colours[cell.fg];
      const Encoded& bg = colours[cell.bg];
      uint8_t* left = target.pixels + static_cast<ptrdiff_t>(top) * target.stride_bytes +
                      column * cell_bytes;
      for (int line = first_line; line < end_line; ++line) {
        uint8_t bits = show_glyph && line < static_cast<int>(glyph.size())
                           ? glyph[static_cast<size_t>(line)]
                           : 0;
        if (cursor_here && line >= kCursorFirstLine && line <= kCursorLastLine) bits = 0xFF;
        uint8_t* out = left + static_cast<ptrdiff_t>(line) * target.stride_bytes;
        for (int bit = 0; bit < kGlyphWidthPx; ++bit) {
          const Encoded& pixel = (bits & (0x80 >> bit)) != 0 ? fg : bg;
          for (int i = 0; i < scale; ++i) out = put<kBytes>(out, pixel);
        }
      }
    }
  }
}

template <int kBytes>
void draw_graphics_rows(const Frame& frame, Target target, int first, int end) {
  const Colours colours = encoded(frame.palette, target.format);
  const size_t width = static_cast<size_t>(frame.width_px);
  for (int y = first; y < end; ++y) {
    uint8_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.stride_bytes;
    const uint8_t* in = frame.pixels.data() + static_cast<size_t>(y) * width;
    for (size_t x = 0; x < width; ++x) out = put<kBytes>(out, colours[in[x] & 0x0F]);
  }
}

template <int kBytes>
void draw_rows_of(const Frame& frame, BlinkPhase phase, Target target, int first, int end) {
  if (frame.is_text()) {
    draw_text_rows<kBytes>(frame, phase, target, first, end);
  } else {
    draw_graphics_rows<kBytes>(frame, target, first, end);
  }
}

}  // namespace

Encoded encode(Rgb colour, Format format) {
  switch (format) {
    case Format::rgb:
      return {colour.r, colour.g, colour.b, 0};
    case Format::argb32: {
      const uint32_t word = argb32_of(colour);
      Encoded out;
      std::memcpy(out.data(), &word, sizeof word);
      return out;
    }
    case Format::rgba:
      break;
  }
  return {colour.r, colour.g, colour.b, 0xFF};
}

PictureSize picture_size(const Frame& frame) {
  if (frame.is_text()) {
    if (!text_grid_shown(frame)) return {};
    return {frame.columns * kGlyphWidthPx * glyph_scale(frame), frame.rows * kGlyphHeightPx};
  }
  if (!graphics_shown(frame)) return {};
  return {frame.width_px, frame.height_px};
}

void draw_rows(const Frame& frame, BlinkPhase phase, Target target, int first_row, int end_row) {
  const PictureSize size = picture_size(frame);
  first_row = std::max(first_row, 0);
  end_row = std::min(end_row, size.height_px);
  if (size.width_px == 0 || first_row >= end_row || target.pixels == nullptr) return;
  if (bytes_per_pixel(target.format) == 3) {
    draw_rows_of<3>(frame, phase, target, first_row, end_row);
  } else {
    draw_rows_of<4>(frame, phase, target, first_row, end_row);
  }
}

Pixels draw_picture(const Frame& frame, BlinkPhase phase, Format format) {
  Pixels picture;
  picture.size = picture_size(frame);
  picture.format = format;
  const size_t stride =
      static_cast<size_t>(picture.size.width_px) * static_cast<size_t>(bytes_per_pixel(format));
  picture.bytes.resize(stride * static_cast<size_t>(picture.size.height_px));
  draw_rows(frame, phase, Target{picture.bytes.data(), static_cast<ptrdiff_t>(stride), format}, 0,
            picture.size.height_px);
  return picture;
}

Rows LivePicture::changed_rows(const Frame& frame, BlinkPhase phase) const {
  const PictureSize size = picture_size(frame);
  const Rows all{0, size.height_px};
  if (!drawn_ || size != size_ || frame.mode != shown_.mode || frame.columns != shown_.columns ||
      frame.rows != shown_.rows)
    return all;
  int first = size.height_px, last = -1;
  auto mark = [&](int from, int to) {
    first = std::min(first, from);
    last = std::max(last, to - 1);
  };
  if (frame.is_text()) {
    const CursorCell before = cursor_cell(shown_, shown_phase_);
    const CursorCell after = cursor_cell(frame, phase);
    const bool characters_turned = phase.characters_on != shown_phase_.characters_on;
    for (int row = 0; row < frame.rows; ++row) {
      bool changed = (before != after) && ((before.shown && before.row == row) ||
                                           (after.shown && after.row == row));
      for (int column = 0; column < frame.columns && !changed; ++column) {
        const TextCell cell = shown_cell(frame, row, column);
        changed = cell != shown_cell(shown_, row, column) || (cell.blink && characters_turned);
      }
      if (changed) mark(row * kGlyphHeightPx, (row + 1) * kGlyphHeightPx);
    }
  } else {
    if (frame.palette != shown_.palette) return all;
    const size_t width = static_cast<size_t>(size.width_px);
    for (int y = 0; y < size.height_px; ++y) {
      const size_t at = static_cast<size_t>(y) * width;
      if (std::memcmp(frame.pixels.data() + at, shown_.pixels.data() + at, width) != 0)
        mark(y, y + 1);
    }
  }
  return last < 0 ? Rows{} : Rows{first, last + 1};
}

Rows LivePicture::update(const Frame& frame, BlinkPhase phase) {
  const Rows rows = changed_rows(frame, phase);
  const PictureSize size = picture_size(frame);
  const size_t bytes = static_cast<size_t>(size.width_px) *
                       static_cast<size_t>(bytes_per_pixel(format_)) *
                       static_cast<size_t>(size.height_px);
  if (bytes > capacity_) {
    pixels_.reset(new uint8_t[bytes]);  // not value-initialised: drawn before it is read
    capacity_ = bytes;
  }
  size_ = size;
  draw_rows(frame, phase,
            Target{pixels_.get(), static_cast<ptrdiff_t>(stride_bytes()), format_},
            rows.first_row, rows.end_row);
  drawn_ = true;
  // With no row changed, the pixels show the new phase as well as the old, and the frame drawn
  // is the same in all that they show.
  if (!rows.empty()) shown_ = frame;
  shown_phase_ = phase;
  return rows;
}

}  // namespace vx::picture
