// VEXTRA_TRACE_PRESENT=path writes a line for each moment that the window's timing figures and
// tests are made of, stamped with the time of day in microseconds (so a script can set its own
// clock against it):
//   <us> open                               the host starts opening its window
//   <us> key <ch> <scan>                    a key arrives from the window
//   <us> shown <mode> <version> <x> <y> <w> <h> <output w> <output h>
//                                           a picture reached the window, at that place
//                                           (the first once the window system has taken it)
//   <us> beep                               the host beeps (also for a character it cannot take)
//   <us> copied <bytes>                     the screen's text went to the clipboard
//   <us> ended                              the program ended; the window keeps its screen
#pragma once

#include <cstddef>
#include <cstdio>

#include "services/frame.h"
#include "services/host.h"
#include "services/hosts/window/picture.h"

namespace vx::window {

class PresentTrace {
 public:
  PresentTrace();  // from the environment; no variable, no trace
  PresentTrace(const PresentTrace&) = delete;
  PresentTrace& operator=(const PresentTrace&) = delete;
  ~PresentTrace();

  bool on() const { return file_ != nullptr; }
  void opening();
  void key(Key key);
  void shown(const Frame& frame, Rect picture, Size output);
  void beep() { line("beep"); }
  void copied(size_t bytes);
  void ended() { line("ended"); }

 private:
  void stamp();
  void line(const char* text);
  std::FILE* file_ = nullptr;
};

}  // namespace vx::window
