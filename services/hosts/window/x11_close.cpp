/*
 * Replaces the process-wide X error handler for the object's lifetime and recognises the
 * DestroyNotify event of one window. watch() stores that window's X id and turns on SDL's raw
 * system events; destroyed() then matches each event against the id. Without VEXTRA_WINDOW_X11 the
 * same methods have empty bodies and destroyed() answers false.
 */
#include "x11_close.h"

#if defined(VEXTRA_WINDOW_X11)
#include <SDL_syswm.h>

#include <cstdio>
#endif

namespace vx::window {

#if defined(VEXTRA_WINDOW_X11)
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Requests on a window that another client destroyed fail with these; they are expected then.
// Other errors are reported, without ending the program as the X library's default would.
int tolerate_gone_window(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d)\n", text, error->request_code,
               error->minor_code);
  return 0;
}

}  // namespace

X11CloseWatch::X11CloseWatch()
    : previous_handler_(reinterpret_cast<void (*)()>(XSetErrorHandler(tolerate_gone_window))) {}

X11CloseWatch::~X11CloseWatch() {
  XSetErrorHandler(reinterpret_cast<ErrorHandler>(previous_handler_));
}

void X11CloseWatch::watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to decide how to fill info, so it must be set before the query.
  SDL_VERSION(&info.version);
  // Under another video driver x_window_ stays 0, which makes destroyed() answer false.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  x_window_ = info.info.x11.window;
  // SDL leaves these events off by default; without this line no DestroyNotify would reach
  // destroyed().
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11CloseWatch::destroyed(const SDL_Event& event) const {
  if (event.type != SDL_SYSWMEVENT || x_window_ == 0) return false;
  const SDL_SysWMmsg* message = event.syswm.msg;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x_event = message->msg.x11.event;
  return x_event.type == DestroyNotify && x_event.xdestroywindow.window == x_window_;
}

#else

X11CloseWatch::X11CloseWatch() {}
X11CloseWatch::~X11CloseWatch() {}
void X11CloseWatch::watch(SDL_Window*) {}
bool X11CloseWatch::destroyed(const SDL_Event&) const {
  return false;
}

#endif

}  // namespace vx::window
