#include "services/hosts/terminal/kitty_picture.h"

#include <algorithm>
#include <cstring>

#include "services/hosts/terminal/screen_cell.h"

namespace vx::term {
namespace {

// Images over the base at one time; one more change sends the whole picture again, which
// costs little compressed and keeps the terminal's work small.
constexpr size_t kMaxPlaced = 4;
// Images kept for placing again: the two states of a blinking box, in a few places.
constexpr size_t kMaxKept = 8;
// Ids go round in a block of this many from the first.
constexpr uint32_t kIdBlock = 0x10000;

}  // namespace

KittyPicture::KittyPicture(uint32_t first_id)
    : first_id_(first_id == 0 ? 1 : first_id), next_id_(first_id_) {}

bool KittyPicture::same_geometry(const Frame& frame, const Placement& placement) const {
  return base_ && placement_ == placement && palette_ == frame.palette &&
         width_px_ == frame.width_px && height_px_ == frame.height_px &&
         base_->pixels.size() == frame.pixels.size();
}

const KittyPicture::Image& KittyPicture::shown_at(int row, size_t count) const {
  for (size_t i = count; i-- > 0;) {
    auto it = std::find_if(kept_.begin(), kept_.end(),
                           [&](const Image& image) { return image.id == stack_[i]; });
    if (it != kept_.end() && it->first <= row && row <= it->last) return *it;
  }
  return *base_;
}

bool KittyPicture::row_shows(const Frame& frame, int row, const Image& image) const {
  const size_t band = static_cast<size_t>(band_px_) * frame.width_px;
  return std::memcmp(&image.pixels[(row - image.first) * band], &frame.pixels[row * band], band) ==
         0;
}

bool KittyPicture::shows(const Frame& frame, size_t count) const {
  for (int row = 0; row < placement_.image_rows; ++row)
    if (!row_shows(frame, row, shown_at(row, count))) return false;
  return true;
}

void KittyPicture::render(const Frame& frame, const Placement& placement, std::string& out) {
  if (placement.image_rows <= 0 || placement.columns <= 0 || frame.pixels.empty()) return;
  if (!same_geometry(frame, placement)) {
    send_whole(frame, placement, out);
    return;
  }
  if (band_px_ == 0) {
    if (base_->pixels != frame.pixels) send_whole(frame, placement, out);
    return;
  }
  const int rows = placement.image_rows;
  int first = rows, last = -1;
  for (int row = 0; row < rows; ++row) {
    if (!row_shows(frame, row, shown_at(row, stack_.size()))) {
      first = std::min(first, row);
      last = row;
    }
  }
  if (first > last) return;
  // Taking away the images placed last may show the frame: the box blinked off again.
  for (size_t count = stack_.size(); count-- > 0;) {
    if (shows(frame, count)) {
      for (size_t i = count; i < stack_.size(); ++i) append_kitty_unplace(out, stack_[i]);
      stack_.resize(count);
      return;
    }
  }
  if ((first == 0 && last == rows - 1) || stack_.size() >= kMaxPlaced) {
    send_whole(frame, placement, out);
    return;
  }
  send_band(frame, first, last, out);
}

void KittyPicture::send_whole(const Frame& frame, const Placement& placement, std::string& out) {
  // Images of another picture (another mode, palette or size) are of no more use.
  if (!same_geometry(frame, placement)) forget_kept(out, true);
  const uint32_t old = base_ ? base_->id : 0;
  placement_ = placement;
  palette_ = frame.palette;
  width_px_ = frame.width_px;
  height_px_ = frame.height_px;
  band_px_ = frame_rows_per_cell(frame, placement);
  const int rows = placement.image_rows;
  const int height = rows * placement.cell_height;
  scale_rows(frame, placement, 0, rows - 1, 3, height, rgb_);
  const uint32_t id = new_id();
  append_cursor_to(out, 1, 1);
  // The new picture goes over the old one before that is deleted, so nothing flickers.
  append_kitty_transmit(out, id, rgb_, placement.columns * placement.cell_width, height,
                        place_for(rows));
  if (old != 0) append_kitty_free(out, old);
  for (uint32_t placed : stack_) append_kitty_unplace(out, placed);
  stack_.clear();
  base_ = Image{id, 0, rows - 1, frame.pixels};
}

KittyPicture::Image* KittyPicture::kept_image(const Frame& frame, int first, int last) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->first != first || it->last != last) continue;
    bool same = true;
    for (int row = first; row <= last && same; ++row) same = row_shows(frame, row, *it);
    if (!same) continue;
    kept_.splice(kept_.begin(), kept_, it);
    return &kept_.front();
  }
  return nullptr;
}

void KittyPicture::send_band(const Frame& frame, int first, int last, std::string& out) {
  Image* image = kept_image(frame, first, last);
  const uint32_t id = image ? image->id : new_id();
  // Images that the new one covers whole show nothing any more.
  std::erase_if(stack_, [&](uint32_t placed) {
    const Image& under =
        *std::find_if(kept_.begin(), kept_.end(), [&](const Image& i) { return i.id == placed; });
    if (placed == id) return true;
    if (under.first < first || under.last > last) return false;
    append_kitty_unplace(out, placed);
    return true;
  });
  append_cursor_to(out, first + 1, 1);
  const int rows = last - first + 1;
  if (image) {
    append_kitty_put(out, id, place_for(rows));
  } else {
    const int height = rows * placement_.cell_height;
    scale_rows(frame, placement_, first, last, 3, height, rgb_);
    append_kitty_transmit(out, id, rgb_, placement_.columns * placement_.cell_width, height,
                          place_for(rows));
    const size_t band = static_cast<size_t>(band_px_) * frame.width_px;
    kept_.push_front(Image{id, first, last,
                           std::vector<uint8_t>(frame.pixels.begin() + first * band,
                                                frame.pixels.begin() + (last + 1) * band)});
  }
  stack_.push_back(id);
  // The images least used go, but never one that shows.
  for (auto it = kept_.end(); kept_.size() > kMaxKept && it != kept_.begin();) {
    --it;
    if (in_stack(it->id)) continue;
    append_kitty_free(out, it->id);
    it = kept_.erase(it);
  }
}

bool KittyPicture::in_stack(uint32_t id) const {
  return std::find(stack_.begin(), stack_.end(), id) != stack_.end();
}

void KittyPicture::forget_kept(std::string& out, bool placed_too) {
  std::erase_if(kept_, [&](const Image& image) {
    const bool placed = in_stack(image.id);
    if (placed && !placed_too) return false;
    append_kitty_free(out, image.id);
    if (placed) std::erase(stack_, image.id);
    return true;
  });
}

uint32_t KittyPicture::new_id() {
  for (;;) {
    const uint32_t id = next_id_;
    next_id_ = first_id_ + (next_id_ - first_id_ + 1) % kIdBlock;
    const bool used =
        (base_ && base_->id == id) ||
        std::any_of(kept_.begin(), kept_.end(), [&](const Image& image) { return image.id == id; });
    if (!used && id != 0) return id;
  }
}

void KittyPicture::append_clear(std::string& out) {
  forget_kept(out, true);
  if (base_) append_kitty_free(out, base_->id);
  base_.reset();
  // Images left by others, or by an earlier run that ended on a graphics screen.
  append_kitty_clear_screen(out);
}

void KittyPicture::append_release(std::string& out) {
  forget_kept(out, false);
}

}  // namespace vx::term
