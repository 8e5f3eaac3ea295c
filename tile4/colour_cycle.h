// The colour that Space gives a cell next. The cycle stands at one colour, the current colour,
// and a step gives the colour that follows it in the mode's cycle, which becomes current. What
// else sets where it stands is the editing loop's business: the mode's initial colour when
// editing starts, the preview's frame colour after Enter (so in mode 1 the first Space after an
// Enter gives 1), a stroke's colour while the pointer drags.
#pragma once

#include <cstddef>

#include "tile4/layout.h"

namespace tile4 {

class ColourCycle {
 public:
  int current() const { return current_; }
  // Steps on to the colour after the current one and returns it.
  int step(const CgaLayout& layout) {
    current_ = layout.next_colour[static_cast<size_t>(current_)];
    return current_;
  }
  void stand_at(int colour) { current_ = colour; }

 private:
  int current_ = 1;
};

}  // namespace tile4
