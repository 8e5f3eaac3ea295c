#include "services/hosts/terminal/pixel_picture.h"

#include <chafa.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "services/hosts/terminal/pen.h"

namespace vx::term {
namespace {

// Sixel images are sent in bands of six pixel rows.
constexpr int kSixelBand = 6;
// Pictures kept encoded: the two states of a blinking cursor box, and a few more.
constexpr size_t kCacheSize = 4;

}  // namespace

PixelPicture::PixelPicture(PixelProtocol protocol, char** envp)
    : protocol_(protocol), info_(chafa_term_db_detect(chafa_term_db_get_default(), envp)) {
  // Kitty image ids belong to the terminal: ids of their own keep two runs in one terminal (a
  // picture left by one that ended in a graphics mode) apart.
  if (protocol == PixelProtocol::kitty)
    kitty_.emplace((static_cast<uint32_t>(getpid()) & 0x7FFF) << 16 | 1);
  if (protocol != PixelProtocol::sixel) return;
  // A terminal that says by itself that it shows sixels (xterm as a VT340, say) but that chafa's
  // database does not list gets the sequences of the DEC standard.
  auto complete = [&](ChafaTermSeq seq, const char* standard) {
    if (!chafa_term_info_have_seq(info_, seq))
      chafa_term_info_set_seq(info_, seq, standard, nullptr);
  };
  complete(CHAFA_TERM_SEQ_BEGIN_SIXELS, "\033P%1;%2;%3q");
  complete(CHAFA_TERM_SEQ_END_SIXELS, "\033\\");
}

PixelPicture::~PixelPicture() {
  chafa_term_info_unref(info_);
}

void PixelPicture::append_clear(std::string& out) {
  // Kitty keeps images apart from the text: delete them all, with their data.
  if (kitty_) kitty_->append_clear(out);
}

void PixelPicture::append_release(std::string& out) {
  if (kitty_) kitty_->append_release(out);
}

int PixelPicture::image_rows(int rows, int cell_height, int terminal_rows) const {
  if (protocol_ != PixelProtocol::sixel || !sixels_scroll_) return rows;
  const int n = std::min(rows, terminal_rows - 1);
  // An image that is no whole number of sixel bands ends in a transparent part of a band,
  // which reaches into the next row: the cursor then goes one row further down.
  if ((n * cell_height) % kSixelBand == 0) return std::max(n, 0);
  return std::max(std::min(rows, terminal_rows - 2), 0);
}

void PixelPicture::render(const Frame& frame, const Placement& placement, std::string& out) {
  const int rows = placement.image_rows;
  if (rows <= 0 || placement.columns <= 0 || frame.pixels.empty()) return;
  if (kitty_) {
    kitty_->render(frame, placement, out);
    return;
  }
  int first = 0, last = rows - 1;
  const bool comparable = shown_.size() == frame.pixels.size() && shown_palette_ == frame.palette &&
                          shown_placement_ == placement && frame.height_px % placement.rows == 0;
  if (comparable) {
    const size_t band = static_cast<size_t>(frame.height_px / placement.rows) * frame.width_px;
    first = rows;
    last = -1;
    for (int r = 0; r < rows; ++r) {
      if (std::memcmp(&shown_[r * band], &frame.pixels[r * band], band) != 0) {
        first = std::min(first, r);
        last = r;
      }
    }
    if (first > last) return;
  }
  // Sixels that scroll are drawn where the cursor stands, so a band can go anywhere; else every
  // image lands in the top-left corner and must be the whole picture.
  const bool band = sixels_scroll_ && comparable;
  if (!band) {
    first = 0;
    last = rows - 1;
  }
  if (band) {
    // The cursor goes below the image's last band of six pixel rows; where that band would
    // reach past the picture's last row, the image starts higher so that it ends exactly there.
    const int h = placement.cell_height;
    if (last == rows - 1)
      while (first > 0 && ((last - first + 1) * h) % kSixelBand != 0) --first;
  }
  append_cursor_to(out, first + 1, 1);
  append_band(frame, placement, first, last, out);
  shown_ = frame.pixels;
  shown_palette_ = frame.palette;
  shown_placement_ = placement;
}

void PixelPicture::append_band(const Frame& frame, const Placement& placement, int first, int last,
                               std::string& out) {
  // The frame's pixels under the band; all of them unless the rows of cells divide them.
  size_t begin = 0, end = frame.pixels.size();
  if (frame.height_px % placement.rows == 0) {
    const size_t row_px = frame.pixels.size() / placement.rows;
    begin = first * row_px;
    end = (last + 1) * row_px;
  }
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->placement == placement && it->first_row == first && it->last_row == last &&
        it->palette == frame.palette && it->pixels.size() == end - begin &&
        std::equal(it->pixels.begin(), it->pixels.end(), frame.pixels.begin() + begin)) {
      out += it->bytes;
      cache_.splice(cache_.begin(), cache_, it);
      return;
    }
  }
  Encoded encoded{placement,
                  first,
                  last,
                  frame.palette,
                  std::vector<uint8_t>(frame.pixels.begin() + begin, frame.pixels.begin() + end),
                  encode(frame, placement, first, last)};
  out += encoded.bytes;
  cache_.push_front(std::move(encoded));
  if (cache_.size() > kCacheSize) cache_.pop_back();
}

std::string PixelPicture::encode(const Frame& frame, const Placement& placement, int first,
                                 int last) {
  // chafa sends only whole bands of six pixel rows: the band is made up to them with
  // transparent rows, which leave what is below as it is.
  const int height = (last - first + 1) * placement.cell_height;
  const int padded = (height + kSixelBand - 1) / kSixelBand * kSixelBand;
  const int width = placement.columns * placement.cell_width;
  scale_rows(frame, placement, first, last, 4, padded, rgba_);
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  // chafa builds the palette of a sixel image from a sample of its pixels, which misses the
  // colour of a thin line; the fixed 240 colours of the 256-colour cube lie within 10 levels of
  // every EGA colour.
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_240);
  // Cells one pixel high, so that chafa takes the padded height as it is.
  chafa_canvas_config_set_geometry(config, placement.columns, padded);
  chafa_canvas_config_set_cell_geometry(config, placement.cell_width, 1);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(), width, padded,
                               width * 4);
  GString* printed = chafa_canvas_print(canvas, info_);
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return bytes;
}

}  // namespace vx::term
