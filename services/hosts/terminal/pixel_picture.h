// A graphics screen as a real image in the terminal (sixel or the kitty graphics protocol),
// encoded by libchafa.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frame.h"
#include "terminal_traits.h"

struct ChafaTermInfo;

namespace vx::term {

// Where the image goes: over the top-left columns x rows cells of cell_width x cell_height
// pixels, on a terminal of terminal_rows rows.
struct Placement {
  int columns = 0;
  int rows = 0;
  int cell_width = 0;
  int cell_height = 0;
  int terminal_rows = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

class PixelPicture {
 public:
  // protocol: sixel or kitty. The escape sequences come from chafa's entry for the terminal in
  // envp, completed with the standard ones where the entry lacks them.
  PixelPicture(PixelProtocol protocol, char** envp);
  ~PixelPicture();
  PixelPicture(const PixelPicture&) = delete;
  PixelPicture& operator=(const PixelPicture&) = delete;

  PixelProtocol protocol() const { return protocol_; }
  // Whether sixel images scroll the screen (DEC mode 80 reset), as the terminal was found; the
  // host puts the mode back after every image.
  void set_sixels_scroll(bool scroll) { sixels_scroll_ = scroll; }

  // Brings the image on the terminal up to date with the frame. Where the terminal allows it,
  // only the rows of cells whose pixels changed are sent again; pictures sent before (the two
  // states of a blinking cursor) are sent again without being encoded again. The cursor is left
  // anywhere.
  void render(const Frame& frame, const Placement& placement, std::string& out);
  // The screen was cleared: the next render sends the whole picture.
  void forget() { shown_.clear(); }
  // Appends what removes earlier images, before the screen is cleared.
  void append_clear(std::string& out) const;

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
  bool sixels_scroll_ = true;
  // What the terminal shows, to find the rows that changed.
  std::vector<uint8_t> shown_;
  std::array<Rgb, 16> shown_palette_{};
  Placement shown_placement_;
  std::deque<Encoded> cache_;
  std::vector<uint8_t> rgba_;
};

}  // namespace vx::term
