// The terminal device itself: its size and writing to it. Its modes are the keeper's
// (pcterm/mode_keeper.h).
#pragma once

#include <string_view>

namespace vx::term {

// The terminal's size in character cells, and in pixels where it tells them (0 otherwise).
struct TermSize {
  int columns = 80;
  int rows = 25;
  int width_px = 0;
  int height_px = 0;
  friend bool operator==(const TermSize&, const TermSize&) = default;
};

// The size of the terminal on fd; 80 x 25 when it does not say.
TermSize query_size(int fd);

// Writes all of bytes, through interruptions and a full output queue. False when the terminal
// is gone (a hang-up), so that the caller can stop drawing.
bool write_all(int fd, std::string_view bytes);

}  // namespace vx::term
