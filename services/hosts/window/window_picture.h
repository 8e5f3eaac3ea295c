// The picture in the window: the screen image scaled into the window's own surface, with black
// bars around it, and only the part that changed handed to the window system. The editors change
// a few pixels a few times a second (a blinking box), so a changed frame costs microseconds.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "services/hosts/window/frame_image.h"
#include "services/hosts/window/picture.h"
#include "services/hosts/window/scaling.h"
#include "services/hosts/window/x11_send.h"

namespace vx::window {

class WindowPicture {
 public:
  // The window lost its picture (exposed, resized): the next show draws all of it.
  void damaged() { whole_ = true; }
  // Has the server paint the window black as it is shown (call before it is shown): the first
  // picture then draws and sends only its rows that are not black. Most screens are mostly
  // black, and a whole 1280 x 960 picture is 4.9 MB for the server to read.
  void start_black(SDL_Window* window) { black_ = x11_.black_when_shown(window); }
  // Waits until the window system has taken the pictures sent.
  void sync() { x11_.sync(); }
  // Shows the frame in its blink phase; returns where the picture stands and the window's size.
  std::pair<Rect, Size> show(SDL_Window* window, const Frame& frame, BlinkPhase phase);
  // Lets go of what belongs to the window; call before the window goes.
  void release() {
    x11_.release();
    picture_surface_.reset();
  }
  // The connection to the display broke: what belongs to it is dropped without a word to it.
  void abandon() { x11_.abandon(); }

 private:
  struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  bool draw(SDL_Window* window, SDL_Surface* surface, const Placement& placement, bool whole,
            std::optional<Rect> part);
  // The first picture in a black window: its rows that are not black; false when it is to be
  // drawn whole instead.
  bool draw_over_black(SDL_Window* window, SDL_Surface* surface, const Placement& placement);
  Rect scale(const Placement& placement, Rect part, Canvas canvas) const;
  // The part of the picture at place that covered (in the picture's pixels) drew on the
  // surface, to the window: sent to the X server where it can be, else through SDL.
  void send_part(SDL_Window* window, SDL_Surface* surface, Rect place, Rect covered);
  // Brings shown_image_ up to the frame; the part of it that changed.
  std::optional<Rect> update_image(const Frame& frame, BlinkPhase phase);
  // The picture buffer for a window surface that is not 32-bit RGB; false when it cannot be had.
  bool fit_picture(Rect place);

  Image shown_image_;  // the screen as the window now shows it
  Image next_image_;
  // A graphics screen's pixel values and colours as shown_image_ shows them: the next frame of
  // the same mode redraws only the pixels that differ (an idle editor's blinking box), where a
  // whole image would be drawn and compared at every blink.
  std::vector<uint8_t> shown_pixels_;
  std::array<Rgb, 16> shown_palette_{};
  // The scaled picture, place_.w x place_.h, and an SDL view of it for the copy to a window
  // surface of another pixel format (the picture is scaled straight into a 32-bit RGB one).
  std::vector<uint32_t> picture_;
  std::unique_ptr<SDL_Surface, FreeSurface> picture_surface_;
  Rect place_;         // where the picture stands in the window
  Placement placement_;  // and how it is scaled
  Size output_;        // the window's surface
  bool whole_ = true;  // the window needs all of its picture again
  // The window shows only black, as the server painted it, and its surface holds nothing yet.
  bool black_ = false;
  X11Send x11_;        // changed parts to an X server without waiting for its answer
};

}  // namespace vx::window
