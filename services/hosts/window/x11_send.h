// A changed part of the window's surface sent to the X server without waiting for it.
//
// SDL's window-surface update (SDL_UpdateWindowSurfaceRects) ends every picture with XSync, a
// round trip: the host then sleeps until the server answers, one more wake-up for every picture
// shown (an idle editor's blinking box shows three a second, so it woke six times where three
// would do). With the X11 driver, this sends the part with XPutImage from the surface's own
// memory, and flushes: the X library copies the pixels into the request, so the surface may be
// drawn on again at once, and nothing is waited for. Large parts (a whole picture, a new
// screen) still go SDL's way, through shared memory, where the wait lets the server read the
// pixels before they change; copying them through the socket would cost more.
//
// Without X11, or for a surface whose pixels the X library cannot take as they are, send()
// returns false and the caller uses SDL's update.
#pragma once

#include <SDL.h>

#include <memory>

#include "services/hosts/window/picture.h"

namespace vx::window {

class X11Send {
 public:
  X11Send() = default;
  X11Send(const X11Send&) = delete;
  X11Send& operator=(const X11Send&) = delete;
  ~X11Send() { release(); }

  // The part (in window pixels, within the surface) of the window's surface to the server; false
  // when it was not sent and SDL's update is to be used.
  bool send(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& part);
  // Has the server paint the window, not yet shown, black as it is shown: the first picture
  // then needs only its rows that are not black. False where there is no X window to ask.
  bool black_when_shown(SDL_Window* window);
  // The window goes back to no background of its own once the first picture is there (the
  // server leaves what a window shows as it is when it is uncovered or grows, and the picture
  // is drawn again over it).
  void no_background();
  // Waits until the server has taken everything sent so far.
  void sync();
  // Lets go of what belongs to the window's connection; call before the window goes.
  void release();
  // The connection broke: nothing may be asked of it any more, not even to free.
  void abandon() {
    gc_ = nullptr;
    display_ = nullptr;
    background_display_ = nullptr;
    usable_ = false;
  }

 private:
  bool ready(SDL_Window* window);
  bool image_for(SDL_Surface* surface);

  struct FreeImage {
    void operator()(void* image) const;
  };

  bool tried_ = false;  // the window was looked at (once: its depth needs a round trip)
  bool usable_ = false;
  void* display_ = nullptr;  // the X library's Display, GC and Window, whose types need its headers
  void* gc_ = nullptr;
  unsigned long x_window_ = 0;
  int depth_ = 0;
  // The window whose background is black until its first picture.
  void* background_display_ = nullptr;
  unsigned long background_window_ = 0;
  // The X image over the surface's pixels (an XImage), and the surface it was made for.
  std::unique_ptr<void, FreeImage> image_;
  const SDL_Surface* image_surface_ = nullptr;
  const void* image_pixels_ = nullptr;
  Size image_size_;
  int image_pitch_ = 0;
};

}  // namespace vx::window
