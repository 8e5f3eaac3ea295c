// VEXTRA_TRACE_PRESENT=path writes a line for each moment that the window's timing figures and
// tests are made of, stamped with the time of day in microseconds (so a script can set its own
// clock against it):
//   <us> open                               the host starts opening its window
//   <us> key <ch> <scan>                    a key arrives from the window
//   <us> shown <mode> <version> <x> <y> <w> <h> <output w> <output h>
//                                           a picture reached the window, at that place
#pragma once

#include <cstdio>

#include "frame.h"
#include "host.h"
#include "picture.h"

namespace vx::window {

class PresentTrace {
 public:
  PresentTrace();  // from the environment; no variable, no trace
  PresentTrace(const PresentTrace&) = delete;
  PresentTrace& operator=(const PresentTrace&) = delete;
  ~PresentTrace();

  void opening();
  void key(Key key);
  void shown(const Frame& frame, Rect picture, Size output);

 private:
  void stamp();
  std::FILE* file_ = nullptr;
};

}  // namespace vx::window
