// Another X client may destroy the window (xdotool windowclose, a session ending) instead of
// asking it to close. SDL does not report that, and the X library's default answer to the
// requests that then fail is to end the program. This watch reports the destruction as a close
// and lets those requests fail quietly. Without X11 it does nothing.
#pragma once

#include <SDL.h>

namespace vx::window {

class X11CloseWatch {
 public:
  // Installs the tolerant X error handler. Construct it before SDL starts: SDL keeps the handler
  // it finds as the one it falls back to, including while it closes its displays, where the
  // errors of requests made on the gone window are read.
  X11CloseWatch();
  X11CloseWatch(const X11CloseWatch&) = delete;
  X11CloseWatch& operator=(const X11CloseWatch&) = delete;
  // Puts the previous handler back; destroy it after SDL has quit.
  ~X11CloseWatch();

  void watch(SDL_Window* window);
  // Whether the event reports the window destroyed.
  bool destroyed(const SDL_Event& event) const;

 private:
  unsigned long x_window_ = 0;
  void (*previous_handler_)() = nullptr;  // the X library's handler type, which needs its headers
};

}  // namespace vx::window
