#include "services/hosts/window/scaling.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace vx::window {
namespace {

// The first picture position that shows image position s or a later one.
int first_shown(int s, int image_length, int picture_length) {
  // Rounds up, where source_of rounds down. For 640 image pixels on 1000, position 3 is first
  // shown at 5: source_of(5) is 3, source_of(4) is 2.
  return static_cast<int>((int64_t{s} * picture_length + image_length - 1) / image_length);
}

int source_of(int p, int image_length, int picture_length) {
  return static_cast<int>(int64_t{p} * image_length / picture_length);
}

// The smallest rectangle holding every value of `after` that differs from `before`, both
// width_px x height_px, row after row; nullopt when none does.
template <class Value>
std::optional<Rect> changed_values(const Value* before, const Value* after, int width_px,
                                   int height_px) {
  const int w = width_px;
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y < height_px; ++y) {
    const Value* a = &before[static_cast<size_t>(y) * w];
    const Value* b = &after[static_cast<size_t>(y) * w];
    if (std::memcmp(a, b, static_cast<size_t>(w) * sizeof(Value)) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // The row is known to differ somewhere, so both scans stop within it without a bounds check.
    int x0 = 0;
    while (a[x0] == b[x0]) ++x0;
    int x1 = w - 1;
    while (a[x1] == b[x1]) --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  if (top < 0) return std::nullopt;
  // right and bottom are the last differing positions themselves, hence the + 1.
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::optional<Rect> changed_rect(const Image& before, const Image& after) {
  // Images of different sizes have no common positions, so the whole new image counts as changed.
  if (before.width_px != after.width_px || before.height_px != after.height_px ||
      before.argb.size() != after.argb.size())
    return Rect{0, 0, after.width_px, after.height_px};
  return changed_values(before.argb.data(), after.argb.data(), after.width_px, after.height_px);
}

std::optional<Rect> changed_pixels(const std::vector<uint8_t>& before,
                                   const std::vector<uint8_t>& after, int width_px,
                                   int height_px) {
  // Both vectors must hold width_px x height_px values.
  return changed_values(before.data(), after.data(), width_px, height_px);
}

Rect scale_part(const Image& image, Rect part, Size picture_size, Canvas canvas) {
  const int iw = image.width_px, ih = image.height_px;
  const int pw = picture_size.w, ph = picture_size.h;
  if (iw <= 0 || ih <= 0 || pw <= 0 || ph <= 0) return Rect{};
  // The end is where the next image pixel begins, so neighbouring parts meet without gap or
  // overlap. In a shrunken picture a part may cover no position at all, which gives an empty
  // rectangle.
  const int x0 = first_shown(part.x, iw, pw), x1 = first_shown(part.x + part.w, iw, pw);
  const int y0 = first_shown(part.y, ih, ph), y1 = first_shown(part.y + part.h, ih, ph);
  std::vector<int> columns(static_cast<size_t>(std::max(0, x1 - x0)));
  for (int x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = source_of(x, iw, pw);
  int previous_row = -1;
  for (int y = y0; y < y1; ++y) {
    uint32_t* out = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.stride_px + x0;
    const int row = source_of(y, ih, ph);
    // When enlarging, several picture rows show one image row, and the row above is copied.
    // Starting from -1 makes the first row always come from the image, never from canvas rows
    // outside the part.
    if (row == previous_row) {
      std::memcpy(out, out - canvas.stride_px, columns.size() * sizeof(uint32_t));
      continue;
    }
    const uint32_t* in = &image.argb[static_cast<size_t>(row) * iw];
    for (size_t i = 0; i < columns.size(); ++i) out[i] = in[columns[i]];
    previous_row = row;
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// One picture position of the sharp scaling: the two image positions it blends and the weight
// of the second, 0..256.
struct Tap {
  int first = 0;
  int second = 0;
  uint32_t weight = 0;
};

// The taps of every picture position along one axis: the image, prescale times as long, is
// sampled at the picture position's centre, bilinear.
std::vector<Tap> taps(int image_length, int prescale, int picture_length) {
  std::vector<Tap> out(static_cast<size_t>(picture_length));
  const int64_t scaled = int64_t{image_length} * prescale;
  for (int p = 0; p < picture_length; ++p) {
    // u = (p + 1/2) * scaled / picture_length - 1/2, in 1/256ths of a prescaled pixel.
    const int64_t u256 = ((2 * int64_t{p} + 1) * scaled * 256) / (2 * int64_t{picture_length}) - 128;
    int64_t i0 = u256 >= 0 ? u256 / 256 : -1;
    uint32_t weight = u256 >= 0 ? static_cast<uint32_t>(u256 % 256) : 0;
    if (i0 < 0) i0 = 0;
    const int64_t i1 = std::min<int64_t>(i0 + 1, scaled - 1);
    out[static_cast<size_t>(p)] = Tap{static_cast<int>(i0 / prescale),
                                      static_cast<int>(i1 / prescale), weight};
  }
  return out;
}

uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  if (weight == 0 || a == b) return a;
  const uint32_t keep = 256 - weight;
  const uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

// The taps of one axis, kept from the call before: a blinking box scales a few pixels into the
// same picture again and again, and the taps of a whole axis cost more than the pixels.
class TapCache {
 public:
  const std::vector<Tap>& get(int image_length, int prescale, int picture_length) {
    if (image_length != image_length_ || prescale != prescale_ || picture_length != picture_length_) {
      taps_ = taps(image_length, prescale, picture_length);
      image_length_ = image_length;
      prescale_ = prescale;
      picture_length_ = picture_length;
    }
    return taps_;
  }

 private:
  int image_length_ = -1, prescale_ = -1, picture_length_ = -1;
  std::vector<Tap> taps_;
};

// The picture positions whose taps reach image positions from .. end - 1. Both taps of a
// position are nondecreasing along the axis and at most one image position apart, so these
// positions are one run: from the first whose second tap reaches from, to before the first whose
// first tap reaches end.
std::pair<int, int> reached(const std::vector<Tap>& taps, int from, int end) {
  if (from >= end) return {0, 0};
  const auto first = std::partition_point(taps.begin(), taps.end(),
                                          [from](const Tap& t) { return t.second < from; });
  const auto last =
      std::partition_point(first, taps.end(), [end](const Tap& t) { return t.first < end; });
  return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

// The last two image rows scaled across, of one call of smooth_part: the picture's rows go down
// the image, each between one image row and the next.
class AcrossRows {
 public:
  void reset(size_t width) {
    for (Slot& slot : slots_) {
      slot.pixels.resize(width);
      slot.image_row = -1;
    }
  }
  // The image row scaled across, made by fill(pixels) unless it is one of the two kept; the
  // row `keep` is not given up for it.
  template <typename Fill>
  const uint32_t* row(int image_row, int keep, Fill fill) {
    for (Slot& slot : slots_)
      if (slot.image_row == image_row) return slot.pixels.data();
    Slot& slot = slots_[0].image_row == keep ? slots_[1]
                 : slots_[1].image_row == keep ? slots_[0]
                 : slots_[0].image_row < slots_[1].image_row ? slots_[0] : slots_[1];
    fill(slot.pixels.data());
    slot.image_row = image_row;
    return slot.pixels.data();
  }

 private:
  struct Slot {
    std::vector<uint32_t> pixels;
    int image_row = -1;
  };
  Slot slots_[2];
};

}  // namespace

Rect smooth_part(const Image& image, Rect part, Size picture_size, int prescale_x, int prescale_y,
                 Canvas canvas) {
  const int iw = image.width_px, ih = image.height_px;
  const int pw = picture_size.w, ph = picture_size.h;
  if (iw <= 0 || ih <= 0 || pw <= 0 || ph <= 0 || prescale_x < 1 || prescale_y < 1) return Rect{};
  thread_local TapCache column_taps, row_taps;
  const std::vector<Tap>& columns = column_taps.get(iw, prescale_x, pw);
  const std::vector<Tap>& rows = row_taps.get(ih, prescale_y, ph);
  const auto [x0, x1] = reached(columns, part.x, part.x + part.w);
  const auto [y0, y1] = reached(rows, part.y, part.y + part.h);
  const int from_x = x0, end_x = x1;  // for the lambda below, which cannot take the bindings
  if (x0 >= x1 || y0 >= y1) return Rect{};
  // Bilinear is separable: each image row that the picture's rows reach is scaled across once
  // (a 1280 x 960 picture of 350 rows blends 350 rows across instead of 1,920), and each picture
  // row blends the two scaled rows it lies between. The values are those of blending the four
  // image pixels around each picture pixel, across first.
  const size_t across_width = static_cast<size_t>(x1 - x0);
  thread_local AcrossRows across;
  across.reset(across_width);
  auto scaled_row = [&](int image_row, int keep) {
    return across.row(image_row, keep, [&](uint32_t* into) {
      const uint32_t* in = &image.argb[static_cast<size_t>(image_row) * iw];
      for (int x = from_x; x < end_x; ++x) {
        const Tap& column = columns[static_cast<size_t>(x)];
        into[x - from_x] = blend(in[column.first], in[column.second], column.weight);
      }
    });
  };
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows[static_cast<size_t>(y)];
    uint32_t* out = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.stride_px + x0;
    const uint32_t* upper = scaled_row(row.first, -1);
    if (row.weight == 0 || row.second == row.first) {
      std::memcpy(out, upper, across_width * sizeof(uint32_t));
      continue;
    }
    const uint32_t* lower = scaled_row(row.second, row.first);
    for (size_t i = 0; i < across_width; ++i) out[i] = blend(upper[i], lower[i], row.weight);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace vx::window
