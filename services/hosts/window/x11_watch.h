// What the X server can do to the window that SDL does not report as this host needs it:
// - Another client destroys the window (xdotool windowclose, a session ending) instead of asking
//   it to close. SDL does not report that, and the X library's default answer to the requests
//   that then fail is to end the program. The watch reports the destruction as a close and lets
//   those requests fail quietly.
// - The connection to the server breaks (the server ends, the network goes). The X library's
//   default is to end the program there and then, with status 1 and the last screen lost. On the
//   window's connection the watch records the break instead; the host then ends the run in order
//   (text rows, snapshot, a note) without touching the display again. SDL keeps a second
//   connection of its own, which the host cannot reach: if that one breaks first, the X library
//   still ends the process, after the last words that the host set here.
// Without X11 it does nothing.
#pragma once

#include <SDL.h>

#include <functional>

namespace vx::window {

class X11Watch {
 public:
  // Installs the tolerant X error handlers. Construct it before SDL starts: SDL keeps the
  // handler it finds as the one it falls back to, including while it closes its displays, where
  // the errors of requests made on the gone window are read.
  X11Watch();
  X11Watch(const X11Watch&) = delete;
  X11Watch& operator=(const X11Watch&) = delete;
  // Puts the previous handlers back; destroy it after SDL has quit.
  ~X11Watch();

  void watch(SDL_Window* window);
  // Whether the event reports the window destroyed.
  bool destroyed(const SDL_Event& event) const;
  // Whether the window's connection to the X server broke: nothing may be asked of SDL's video
  // any more, SDL_Quit included (it would close the other connection, which ends the process).
  bool broken() const { return broken_; }
  // Whether wait() can stand in for SDL's wait: the window is on X11 and its connection holds.
  bool can_wait() const { return display_ != nullptr && !broken_; }
  // Sleeps until the window's connection has something to read, a signal comes, or wait_ms
  // milliseconds pass; what was asked of the server is sent first. True when SDL has events to
  // read (or a signal cut the sleep short: SDL turns it into its quit as it reads), false when
  // the time passed with nothing, so that the caller need not ask SDL at all. SDL's own wait
  // reads the connection some fifteen times on every return from its sleep; this reads it twice.
  bool wait(int wait_ms);
  // What to write before the X library ends the process for a break elsewhere.
  void set_last_words(std::function<void()> last_words) { last_words_ = std::move(last_words); }

 private:
  friend struct X11Handlers;  // the X library's callbacks, which need its headers

  unsigned long x_window_ = 0;
  void* display_ = nullptr;  // the window's connection (the X library's Display)
  bool broken_ = false;
  std::function<void()> last_words_;
  // The X library's handler types, which need its headers.
  void (*previous_error_handler_)() = nullptr;
  void (*previous_io_handler_)() = nullptr;
};

}  // namespace vx::window
