// ASKDOC's console on the page: an 80 x 25 screen for the pager's byte stream. The bytes act on
// the screen as a terminal treats them, and the screen is a text frame that the browser host
// shows.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "services/frame.h"

namespace askdoc {

class PageConsole {
 public:
  // bell runs for each byte 7.
  explicit PageConsole(std::function<void()> bell);

  // Printable bytes show their code page 437 glyph at the cursor, which then moves right; the
  // last column holds the cursor until the next glyph, which first starts a new line. A zero
  // byte shows a blank, as the pager's erasure does on a terminal. CR returns to column 1, LF
  // starts a new line (a terminal's output processing adds the CR), VT and FF move down, BS
  // moves left, Tab goes to the next stop (every 8 columns), a new line on the bottom row
  // scrolls the screen up. Other control bytes do nothing.
  void write(std::span<const uint8_t> bytes);

  // The screen as a text frame, with the cursor shown where the next byte goes.
  const vx::Frame& frame() const { return frame_; }

 private:
  void put_glyph(uint8_t ch);
  void line_feed();
  void sync_cursor();

  std::function<void()> bell_;
  vx::Frame frame_;
  int row_ = 1;
  int column_ = 1;
  bool wrap_pending_ = false;
};

}  // namespace askdoc
