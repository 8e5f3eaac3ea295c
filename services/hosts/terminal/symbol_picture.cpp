#include "services/hosts/terminal/symbol_picture.h"

#include <chafa.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "pc/code_page.h"

namespace vx::term {
namespace {

// The pixels of the symbols that chafa fits to a cell, each way.
constexpr int kSymbolPixels = 8;

Rgb unpacked(gint colour) {
  return Rgb{static_cast<uint8_t>((colour >> 16) & 0xFF),
             static_cast<uint8_t>((colour >> 8) & 0xFF), static_cast<uint8_t>(colour & 0xFF)};
}

// Characters that a drawn line matches as often as text does. Where a text cell spans two
// terminal cells, one of them would stand next to a blank and cut the line into dashes.
bool line_like(uint8_t ch) {
  return ch == '_' || ch == '-' || (ch >= 0xB0 && ch <= 0xDF);
}

TextCellLook look_at(const Frame& frame, const GlyphMatcher& glyphs, int row, int column,
                     bool spans) {
  const int cell_height = glyphs.cell_height();
  const int x0 = column * 8, y0 = row * cell_height;
  // The cell must hold at most two pixel values.
  int paper = frame.pixel(x0, y0), ink = -1;
  std::array<uint8_t, 16> bits{};
  for (int y = 0; y < cell_height; ++y) {
    uint8_t line = 0;
    for (int x = 0; x < 8; ++x) {
      int value = frame.pixel(x0 + x, y0 + y);
      if (value == paper) continue;
      if (ink < 0) ink = value;
      if (value != ink) return {};
      line |= static_cast<uint8_t>(0x80 >> x);
    }
    bits[y] = line;
  }
  const Rgb& paper_rgb = frame.palette[paper & 15];
  if (ink < 0) return {TextCellLook::plain, ScreenCell{U' ', paper_rgb, paper_rgb, false}};
  // The PC writes text on a graphics screen over pixel value 0; the editors also write black
  // letters on coloured boxes. Two-coloured cells of other colours are drawings, whatever glyph
  // they happen to resemble.
  if (paper != 0 && ink != 0) return {};
  std::span<const uint8_t> shape(bits.data(), cell_height);
  std::optional<uint8_t> ch = glyphs.match(shape);
  if (!ch) {
    std::swap(ink, paper);
    for (int y = 0; y < cell_height; ++y) bits[y] = static_cast<uint8_t>(~bits[y]);
    ch = glyphs.match(shape);
  }
  if (!ch || (spans && line_like(*ch))) return {};
  return {TextCellLook::text, ScreenCell{kCp437Unicode[*ch], frame.palette[ink & 15],
                                         frame.palette[paper & 15], false}};
}

// The terminal's cells over the screen's text cells along one direction: cells terminal cells
// over text_cells of them, cells >= text_cells.
struct Span {
  int cells = 1;
  int text_cells = 1;
  // The text cell under the centre of terminal cell i.
  int centre(int i) const { return static_cast<int>((2LL * i + 1) * text_cells / (2LL * cells)); }
  // Whether terminal cell i is the first over its text cell.
  bool starts(int i) const { return i == 0 || centre(i - 1) != centre(i); }
  // The first and last text cells that terminal cell i reaches into.
  int low(int i) const { return static_cast<int>(1LL * i * text_cells / cells); }
  int high(int i) const { return static_cast<int>(((i + 1LL) * text_cells - 1) / cells); }
};

}  // namespace

SymbolPicture::SymbolPicture(SymbolSet set)
    : symbols_(chafa_symbol_map_new()), config_(chafa_canvas_config_new()) {
  if (set == SymbolSet::all) {
    // The finest shapes of areas that chafa has: blocks, halves, quadrants, eighths and
    // sextants (2 x 3 in a cell, and the newer blocks around them), which only some fonts have.
    chafa_symbol_map_add_by_tags(
        symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_QUAD |
                                               CHAFA_SYMBOL_TAG_SEXTANT | CHAFA_SYMBOL_TAG_SPACE |
                                               CHAFA_SYMBOL_TAG_SOLID));
  } else {
    // What the stock monospace fonts draw (DejaVu Sans Mono, Debian's default): the block
    // elements, which are halves, quadrants, eighths and the three shades, the last of them
    // for one-pixel dots and checkers that no block can show.
    chafa_symbol_map_add_by_range(symbols_, ' ', ' ');
    chafa_symbol_map_add_by_range(symbols_, 0x2580, 0x259F);
  }
  // And the light lines of box drawing (─ │ and their corners and crossings) for the one-pixel
  // lines and frames that would vanish into the blocks.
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
  // The pictures are converted a few rows at a time, too little to gain from threads; they
  // only cost processor.
  chafa_set_n_threads(1);
}

SymbolPicture::~SymbolPicture() {
  chafa_canvas_config_unref(config_);
  chafa_symbol_map_unref(symbols_);
}

int SymbolPicture::frame_row(const Frame& frame, int y) const {
  // Nearest neighbour: the frame row under the centre of the picture's row. Where the frame's
  // rows divide among the cells this is row y itself.
  return static_cast<int>((2LL * y + 1) * frame.height_px / (2LL * grid_.rows * pixel_rows_));
}

const CellGrid& SymbolPicture::render(const Frame& frame, int columns, int rows) {
  const bool same_picture = grid_.columns == columns && grid_.rows == rows &&
                            width_px_ == frame.width_px && height_px_ == frame.height_px &&
                            palette_ == frame.palette && pixels_.size() == frame.pixels.size();
  grid_.columns = columns;
  grid_.rows = rows;
  grid_.cells.resize(static_cast<size_t>(columns) * rows);
  picture_.resize(grid_.cells.size());
  // chafa fits every cell with symbols of 8 x 8 pixels and scales the picture to that, which
  // blurs a one-pixel line over two where the scale is no whole number, and then loses it. A
  // picture with fewer pixels is therefore made up to 8 x 8 a cell here first, by nearest
  // neighbour, which keeps every edge hard; a larger one gets to chafa with every frame row in
  // it.
  pixel_rows_ = std::max(kSymbolPixels, (frame.height_px + rows - 1) / rows);
  picture_width_px_ = std::max(frame.width_px, columns * kSymbolPixels);
  if (!same_picture || columns_.size() != static_cast<size_t>(picture_width_px_)) {
    const size_t width = static_cast<size_t>(picture_width_px_);
    columns_.resize(width);
    for (size_t x = 0; x < width; ++x)
      columns_[x] = static_cast<int>((2 * x + 1) * frame.width_px / (2 * width));
  }
  Band band{0, rows - 1, 0, columns - 1};
  if (same_picture) {
    band = changed_band(frame);
    forget_looks(frame, band);
  } else {
    looked_.clear();
  }
  if (band.first_row <= band.last_row) {
    convert(frame, band);
    widen_to_text(frame, band);
    put_text(frame, band.first_row, band.last_row);
  }
  changed_ = band;
  if (!same_picture) {
    pixels_ = frame.pixels;
  } else if (band.first_row <= band.last_row) {
    // Only the frame rows of the changed cells can differ.
    const size_t line = static_cast<size_t>(frame.width_px);
    const size_t top = static_cast<size_t>(frame_row(frame, band.first_row * pixel_rows_));
    const size_t end =
        static_cast<size_t>(frame_row(frame, (band.last_row + 1) * pixel_rows_ - 1)) + 1;
    std::copy(frame.pixels.begin() + static_cast<std::ptrdiff_t>(top * line),
              frame.pixels.begin() + static_cast<std::ptrdiff_t>(end * line),
              pixels_.begin() + static_cast<std::ptrdiff_t>(top * line));
  }
  palette_ = frame.palette;
  width_px_ = frame.width_px;
  height_px_ = frame.height_px;
  return grid_;
}

SymbolPicture::Band SymbolPicture::changed_band(const Frame& frame) const {
  const size_t line = static_cast<size_t>(frame.width_px);
  Band band{grid_.rows, -1, grid_.columns, -1};
  int first_x = frame.width_px, last_x = -1;
  int first_y = frame.height_px, last_y = -1;
  for (int r = 0; r < grid_.rows; ++r) {
    // The frame rows that the row of cells takes, one after another.
    const int top = frame_row(frame, r * pixel_rows_);
    const int bottom = frame_row(frame, (r + 1) * pixel_rows_ - 1);
    bool changed = false;
    for (int y = top; y <= bottom; ++y) {
      const uint8_t* was = &pixels_[y * line];
      const uint8_t* now = &frame.pixels[y * line];
      if (std::memcmp(was, now, line) == 0) continue;
      changed = true;
      first_y = std::min(first_y, y);
      last_y = std::max(last_y, y);
      int left = 0, right = frame.width_px - 1;
      while (was[left] == now[left]) ++left;
      while (was[right] == now[right]) --right;
      first_x = std::min(first_x, left);
      last_x = std::max(last_x, right);
    }
    if (changed) {
      band.first_row = std::min(band.first_row, r);
      band.last_row = r;
    }
  }
  if (band.first_row > band.last_row) return band;
  band.top_px = first_y;
  band.bottom_px = last_y;
  band.left_px = first_x;
  band.right_px = last_x;
  // Each cell takes the same number of the picture's columns where they divide evenly; else
  // the band is as wide as the picture.
  if (picture_width_px_ % grid_.columns != 0) {
    band.first_column = 0;
    band.last_column = grid_.columns - 1;
    return band;
  }
  const int cell_px = picture_width_px_ / grid_.columns;
  for (int c = 0; c < grid_.columns; ++c) {
    const int left = columns_[static_cast<size_t>(c * cell_px)];
    const int right = columns_[static_cast<size_t>((c + 1) * cell_px - 1)];
    if (right >= first_x && left <= last_x) {
      band.first_column = std::min(band.first_column, c);
      band.last_column = c;
    }
  }
  return band;
}

void SymbolPicture::convert(const Frame& frame, const Band& band) {
  const int first = band.first_row, last = band.last_row;
  const int band_rows = last - first + 1;
  const int band_columns = band.last_column - band.first_column + 1;
  const int height = band_rows * pixel_rows_;
  const size_t x0 = static_cast<size_t>(band.first_column) * picture_width_px_ / grid_.columns;
  const size_t width =
      static_cast<size_t>(band.last_column + 1) * picture_width_px_ / grid_.columns - x0;
  rgba_.resize(width * height * 4);
  for (int y = 0; y < height; ++y) {
    const uint8_t* source =
        &frame.pixels[static_cast<size_t>(frame_row(frame, first * pixel_rows_ + y)) *
                      frame.width_px];
    uint8_t* line = &rgba_[y * width * 4];
    for (size_t x = 0; x < width; ++x) {
      const Rgb& c = frame.palette[source[columns_[x0 + x]] & 15];
      line[x * 4] = c.r;
      line[x * 4 + 1] = c.g;
      line[x * 4 + 2] = c.b;
      line[x * 4 + 3] = 0xFF;
    }
  }
  auto cell = [&](int y, int x) -> ScreenCell& {
    return picture_[static_cast<size_t>(first + y) * grid_.columns + band.first_column + x];
  };
  const auto kept = std::find_if(converted_.begin(), converted_.end(), [&](const auto& kept) {
    return kept.first == first && kept.first_column == band.first_column &&
           kept.columns == band_columns && kept.rgba == rgba_;
  });
  if (kept != converted_.end()) {
    for (int y = 0; y < band_rows; ++y)
      for (int x = 0; x < band_columns; ++x) cell(y, x) = kept->cells[y * band_columns + x];
  } else {
    chafa_canvas_config_set_geometry(config_, band_columns, band_rows);
    ChafaCanvas* canvas = chafa_canvas_new(config_);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(),
                                 static_cast<gint>(width), height,
                                 static_cast<gint>(width * 4));
    std::vector<ScreenCell> cells;
    cells.reserve(static_cast<size_t>(band_rows) * band_columns);
    for (int y = 0; y < band_rows; ++y) {
      for (int x = 0; x < band_columns; ++x) {
        gint fg = 0, bg = 0;
        chafa_canvas_get_colors_at(canvas, x, y, &fg, &bg);
        const gunichar ch = chafa_canvas_get_char_at(canvas, x, y);
        // chafa gives a blank the ink of the cell before it, so that a blank depends on its
        // neighbours; its ink shows nowhere, and is the paper's here, so that a cell depends on
        // its own pixels alone and can be converted apart from the others.
        const Rgb paper = unpacked(bg);
        cells.push_back(ch && ch != ' ' ? ScreenCell{static_cast<char32_t>(ch), unpacked(fg),
                                                     paper, false}
                                        : ScreenCell{U' ', paper, paper, false});
        cell(y, x) = cells.back();
      }
    }
    chafa_canvas_unref(canvas);
    if (converted_.size() == kKeptBands) converted_.pop_back();
    converted_.push_front(
        ConvertedBand{first, band.first_column, band_columns, rgba_, std::move(cells)});
  }
}

bool SymbolPicture::shows_text(const Frame& frame) const {
  if (frame.columns <= 0 || frame.rows <= 0) return false;
  const int cell_width = frame.width_px / frame.columns;
  const int cell_height = frame.height_px / frame.rows;
  if (cell_width != 8 || (cell_height != 8 && cell_height != 14)) return false;
  // With fewer terminal cells than text cells, text would lose characters: it stays picture.
  return grid_.rows >= frame.rows && grid_.columns >= frame.columns;
}

void SymbolPicture::widen_to_text(const Frame& frame, Band& band) const {
  if (!shows_text(frame) || band.top_px > band.bottom_px) return;
  // A row of cells shows the text row under its middle and looks at those it reaches into:
  // every row of cells over a text row whose pixels changed shows its text again, also where
  // none of its own pixel rows changed.
  const int cell_height = frame.height_px / frame.rows;
  const int first_text = band.top_px / cell_height, last_text = band.bottom_px / cell_height;
  const Span rows{grid_.rows, frame.rows};
  for (int r = 0; r < grid_.rows; ++r) {
    if (rows.low(r) > last_text || rows.high(r) < first_text) continue;
    band.first_row = std::min(band.first_row, r);
    band.last_row = std::max(band.last_row, r);
  }
}

void SymbolPicture::put_text(const Frame& frame, int first, int last) {
  // The text goes over whole rows of the cells as converted: where a run of text got shorter,
  // its cells outside the converted band show the picture again.
  std::copy(picture_.begin() + static_cast<std::ptrdiff_t>(first) * grid_.columns,
            picture_.begin() + static_cast<std::ptrdiff_t>(last + 1) * grid_.columns,
            grid_.cells.begin() + static_cast<std::ptrdiff_t>(first) * grid_.columns);
  overlay_text(frame, first, last);
}

void SymbolPicture::forget_looks(const Frame& frame, const Band& band) {
  if (looked_.empty() || band.top_px > band.bottom_px) return;
  // Looks are only taken of frames whose text shows; any other frame starts them afresh.
  if (!shows_text(frame) || !looks_fit(frame)) {
    looked_.clear();
    return;
  }
  const int cell_width = frame.width_px / frame.columns;
  const int cell_height = frame.height_px / frame.rows;
  const int last_row = std::min(band.bottom_px / cell_height, frame.rows - 1);
  const int last_column = std::min(band.right_px / cell_width, frame.columns - 1);
  for (int row = band.top_px / cell_height; row <= last_row; ++row)
    for (int column = band.left_px / cell_width; column <= last_column; ++column)
      looked_[static_cast<size_t>(row) * looks_columns_ + column] = false;
}

bool SymbolPicture::looks_fit(const Frame& frame) const {
  return looks_columns_ == frame.columns &&
         looked_.size() == static_cast<size_t>(frame.rows) * frame.columns;
}

const GlyphMatcher& SymbolPicture::matcher(int cell_height) {
  if (!matcher_ || matcher_->cell_height() != cell_height) matcher_.emplace(cell_height);
  return *matcher_;
}

void SymbolPicture::overlay_text(const Frame& frame, int first, int last) {
  if (!shows_text(frame)) return;
  const int cell_height = frame.height_px / frame.rows;
  const GlyphMatcher& glyphs = matcher(cell_height);
  // Where a text cell spans more than one terminal cell, a line-like character stands next to
  // blanks and would cut the line into dashes: it stays picture.
  const bool spans = grid_.columns > frame.columns || grid_.rows > frame.rows;
  if (!looks_fit(frame)) {
    const size_t text_cells = static_cast<size_t>(frame.rows) * frame.columns;
    looks_.assign(text_cells, TextCellLook{});
    looked_.assign(text_cells, false);
    looks_columns_ = frame.columns;
  }
  auto look = [&](int row, int column) -> const TextCellLook& {
    const size_t i = static_cast<size_t>(row) * frame.columns + column;
    if (!looked_[i]) {
      looks_[i] = look_at(frame, glyphs, row, column, spans);
      looked_[i] = true;
    }
    return looks_[i];
  };
  const Span columns{grid_.columns, frame.columns};
  const Span rows{grid_.rows, frame.rows};
  // The terminal columns over each text column.
  std::vector<int>& first_cell = first_cell_;
  std::vector<int>& last_cell = last_cell_;
  first_cell.assign(frame.columns, -1);
  last_cell.assign(frame.columns, -1);
  for (int c = 0; c < grid_.columns; ++c) {
    const int column = columns.centre(c);
    if (first_cell[column] < 0) first_cell[column] = c;
    last_cell[column] = c;
  }
  // Where text cells take unequal numbers of terminal columns, a word with its characters at
  // their own places would be torn apart ("Pa tt er n"): words and the single blanks between
  // them are written together from where they start, the rest of their place left blank.
  const bool together = grid_.columns % frame.columns != 0;
  std::vector<bool>& done = done_;
  done.resize(grid_.columns);
  auto blank = [](const ScreenCell& like) { return ScreenCell{U' ', like.fg, like.bg, false}; };
  for (int r = first; r <= last; ++r) {
    const int row = rows.centre(r);
    auto kind = [&](int column) { return look(row, column).kind; };
    ScreenCell* out = &grid_.cells[r * grid_.columns];
    std::fill(done.begin(), done.end(), false);
    for (int a = 0; a < frame.columns; ++a) {
      if (kind(a) != TextCellLook::text) continue;
      // The run of text from a to b, with single plain cells between its characters.
      int b = a;
      while (b + 1 < frame.columns) {
        if (kind(b + 1) == TextCellLook::text) {
          ++b;
        } else if (b + 2 < frame.columns && kind(b + 1) == TextCellLook::plain &&
                   kind(b + 2) == TextCellLook::text) {
          b += 2;
        } else {
          break;
        }
      }
      for (int c = first_cell[a]; c <= last_cell[b]; ++c) {
        const int column = columns.centre(c);
        const int i = c - first_cell[a];
        if (!rows.starts(r))
          out[c] = blank(look(row, column).cell);
        else if (together)
          out[c] = i <= b - a ? look(row, a + i).cell : blank(look(row, b).cell);
        else
          out[c] = columns.starts(c) ? look(row, column).cell : blank(look(row, column).cell);
        done[c] = true;
      }
      a = b;
    }
    for (int c = 0; c < grid_.columns; ++c) {
      const TextCellLook& here = look(row, columns.centre(c));
      if (done[c] || here.kind != TextCellLook::plain) continue;
      // A plain cell beside text: the terminal cell that reaches into the text would show a
      // piece of a letter.
      bool beside_text = false;
      for (int y = rows.low(r); y <= rows.high(r) && !beside_text; ++y)
        for (int x = columns.low(c); x <= columns.high(c) && !beside_text; ++x)
          beside_text = look(y, x).kind == TextCellLook::text;
      if (beside_text) out[c] = here.cell;
    }
  }
}

}  // namespace vx::term
