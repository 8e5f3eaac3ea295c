// A graphics screen as kitty images. The whole picture is sent once; a change then sends only
// the rows of cells that it touches, as an image of its own placed over the picture. Images
// sent are kept by the terminal under their ids: a state shown before (the other half of a
// blinking cursor box) is placed again, or shows again when the images over it are taken away,
// without a pixel sent.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "services/frame.h"
#include "services/hosts/terminal/kitty_commands.h"
#include "services/hosts/terminal/picture_pixels.h"

namespace vx::term {

class KittyPicture {
 public:
  // The ids of the images are taken from first_id on.
  explicit KittyPicture(uint32_t first_id);

  // Brings the image on the terminal up to date with the frame. Nothing is written when the
  // screen shows it already. The cursor is left anywhere.
  void render(const Frame& frame, const Placement& placement, std::string& out);
  // Deletes every image on the screen and every image kept; the next render sends the whole
  // picture.
  void append_clear(std::string& out);
  // Deletes the images kept only to be placed again; what the screen shows stays.
  void append_release(std::string& out);

 private:
  // An image the terminal holds: over rows of cells first..last, the frame's pixels under them.
  struct Image {
    uint32_t id = 0;
    int first = 0;
    int last = 0;
    std::vector<uint8_t> pixels;
  };

  bool same_geometry(const Frame& frame, const Placement& placement) const;
  // The image that shows cell row `row` when the base and the lowest `count` images of the
  // stack are placed.
  const Image& shown_at(int row, size_t count) const;
  bool row_shows(const Frame& frame, int row, const Image& image) const;
  bool shows(const Frame& frame, size_t count) const;
  void send_whole(const Frame& frame, const Placement& placement, std::string& out);
  void send_band(const Frame& frame, int first, int last, std::string& out);
  Image* kept_image(const Frame& frame, int first, int last);
  void forget_kept(std::string& out, bool placed_too);
  bool in_stack(uint32_t id) const;
  uint32_t new_id();
  KittyPlace place_for(int rows) { return KittyPlace{placement_.columns, rows, next_z_++}; }

  uint32_t first_id_;
  uint32_t next_id_;
  int next_z_ = 1;
  // The picture shown: its geometry, and its rows of pixels per row of cells (0 when they do
  // not divide, and the picture is sent whole).
  Placement placement_;
  std::array<Rgb, 16> palette_{};
  int width_px_ = 0;
  int height_px_ = 0;
  int band_px_ = 0;
  std::optional<Image> base_;
  std::vector<uint32_t> stack_;  // images placed over the base, lowest first
  std::list<Image> kept_;        // images sent over the base, the last one used first
  std::vector<uint8_t> rgb_;
};

}  // namespace vx::term
