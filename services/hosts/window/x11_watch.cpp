#include "services/hosts/window/x11_watch.h"

#if defined(VEXTRA_WINDOW_X11)
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace vx::window {

#if defined(VEXTRA_WINDOW_X11)
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);

// The X library's handlers are process-wide and carry no data: they reach the one watch here.
X11Watch* active_watch = nullptr;

}  // namespace

struct X11Handlers {
  static int on_error(Display* display, XErrorEvent* error);
  static int on_io_error(Display* display);
  static void on_io_error_exit(Display* display, void* watch);
};

// Requests on a window that another client destroyed fail with these; they are expected then.
// Other errors are reported, without ending the program as the X library's default would.
int X11Handlers::on_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d)\n", text, error->request_code,
               error->minor_code);
  return 0;
}

// The X library calls this for a broken connection, then the connection's exit handler: ours
// for the window's connection, which returns; its own for the others, which ends the process.
int X11Handlers::on_io_error(Display* display) {
  X11Watch* watch = active_watch;
  if (watch == nullptr || display == watch->display_) return 0;
  if (watch->last_words_) watch->last_words_();
  return 0;
}

void X11Handlers::on_io_error_exit(Display* display, void* watch) {
  static_cast<X11Watch*>(watch)->broken_ = true;
  // The connection's descriptor is at its end and always readable: SDL's wait, which reads no
  // event from it any more, would spin until its timeout. A descriptor that never becomes
  // readable takes its place, so SDL sleeps until the timeout and the host ends the run then.
  int quiet = eventfd(0, EFD_CLOEXEC);
  if (quiet >= 0) {
    dup2(quiet, ConnectionNumber(display));
    close(quiet);
  }
}

X11Watch::X11Watch() {
  active_watch = this;
  previous_error_handler_ = reinterpret_cast<void (*)()>(XSetErrorHandler(&X11Handlers::on_error));
  previous_io_handler_ =
      reinterpret_cast<void (*)()>(XSetIOErrorHandler(&X11Handlers::on_io_error));
}

X11Watch::~X11Watch() {
  XSetErrorHandler(reinterpret_cast<ErrorHandler>(previous_error_handler_));
  XSetIOErrorHandler(reinterpret_cast<IoErrorHandler>(previous_io_handler_));
  if (active_watch == this) active_watch = nullptr;
}

void X11Watch::watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  x_window_ = info.info.x11.window;
  display_ = info.info.x11.display;
  XSetIOErrorExitHandler(info.info.x11.display, &X11Handlers::on_io_error_exit, this);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11Watch::wait(int wait_ms) {
  auto* display = static_cast<Display*>(display_);
  // SDL's requests (a title, the clipboard's answers) and the host's go out before the sleep;
  // the flush also reads what has come, into the X library's queue, which poll cannot see.
  XFlush(display);
  if (broken_) return false;  // the caller ends the run
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, wait_ms) != 0;
}

bool X11Watch::destroyed(const SDL_Event& event) const {
  if (event.type != SDL_SYSWMEVENT || x_window_ == 0) return false;
  const SDL_SysWMmsg* message = event.syswm.msg;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x_event = message->msg.x11.event;
  return x_event.type == DestroyNotify && x_event.xdestroywindow.window == x_window_;
}

#else

X11Watch::X11Watch() {}
X11Watch::~X11Watch() {}
void X11Watch::watch(SDL_Window*) {}
bool X11Watch::wait(int) {
  return true;
}
bool X11Watch::destroyed(const SDL_Event&) const {
  return false;
}

#endif

}  // namespace vx::window
