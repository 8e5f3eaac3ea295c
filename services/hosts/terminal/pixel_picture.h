// A graphics screen as a real image in the terminal: sixels encoded by libchafa, or kitty
// images (see kitty_picture.h).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "services/frame.h"
#include "services/hosts/terminal/kitty_picture.h"
#include "services/hosts/terminal/picture_pixels.h"
#include "services/hosts/terminal/terminal_traits.h"

struct ChafaTermInfo;

namespace vx::term {

class PixelPicture {
 public:
  // protocol: sixel or kitty. The escape sequences come from chafa's entry for the terminal in
  // envp, completed with the standard ones where the entry lacks them.
  PixelPicture(PixelProtocol protocol, char** envp);
  ~PixelPicture();
  PixelPicture(const PixelPicture&) = delete;
  PixelPicture& operator=(const PixelPicture&) = delete;

  PixelProtocol protocol() const { return protocol_; }
  // Whether sixel images are drawn at the cursor and scroll the screen when they reach past its
  // bottom (DEC mode 80 reset, the usual state), or all land in the top-left corner.
  void set_sixels_scroll(bool scroll) { sixels_scroll_ = scroll; }
  // How many of rows (cells of cell_height pixels) the image may cover on a terminal of
  // terminal_rows rows: a sixel image at the cursor that reaches the last row scrolls the
  // screen, so such images leave the last row (or two) to text.
  int image_rows(int rows, int cell_height, int terminal_rows) const;

  // Brings the image on the terminal up to date with the frame (its top placement.image_rows
  // rows of cells); nothing when it shows the frame already. Where the terminal allows it,
  // only the rows of cells whose pixels changed are sent again. Sixel pictures sent before (the
  // two states of a blinking cursor) are sent again without being encoded again; kitty images
  // are kept by the terminal and placed again. The cursor is left anywhere.
  void render(const Frame& frame, const Placement& placement, std::string& out);
  // The screen was cleared (after append_clear): the next render sends the whole picture.
  void forget() { shown_.clear(); }
  // Appends what removes earlier images, before the screen is cleared.
  void append_clear(std::string& out);
  // Appends what frees what the terminal keeps beyond the picture it shows, when the program
  // leaves the terminal.
  void append_release(std::string& out);

 private:
  // An encoded band of the picture, kept to be sent again.
  struct Encoded {
    Placement placement;
    int first_row = 0;
    int last_row = 0;
    std::array<Rgb, 16> palette{};
    std::vector<uint8_t> pixels;  // the frame's pixels under the band
    std::string bytes;
  };
  // Appends cell rows first..last (from 0) as one image at the cursor.
  void append_band(const Frame& frame, const Placement& placement, int first, int last,
                   std::string& out);
  std::string encode(const Frame& frame, const Placement& placement, int first, int last);

  PixelProtocol protocol_;
  ChafaTermInfo* info_ = nullptr;
  std::optional<KittyPicture> kitty_;
  bool sixels_scroll_ = true;
  // What the terminal shows, to find the rows that changed.
  std::vector<uint8_t> shown_;
  std::array<Rgb, 16> shown_palette_{};
  Placement shown_placement_;
  std::list<Encoded> cache_;
  std::vector<uint8_t> rgba_;
};

}  // namespace vx::term
