// The mouse reports of the xterm protocol with SGR coordinates (mode 1006): ESC [ < code ;
// column ; row, then M for a press or a move and m for a release. The code's low two bits name
// the button (0 left, 1 middle, 2 right, 3 none), 4, 8 and 16 the Shift, Meta and Ctrl keys, 32
// a move, 64 the wheel and 128 the extra buttons. Column and row count terminal cells from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vx::pcterm {

struct MouseReport {
  int code = 0;
  int column = 1;
  int row = 1;
  bool released = false;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// The buttons that the programs know, as bits of a set of buttons held.
inline constexpr std::uint8_t kMouseLeft = 1;
inline constexpr std::uint8_t kMouseRight = 2;
inline constexpr std::uint8_t kMouseMiddle = 4;

// A report from what follows "ESC [ <": the three numbers and the final M or m. Anything else
// (a number missing, out of range or with other characters in it) is no report.
std::optional<MouseReport> parse_sgr_mouse(std::string_view text);

// The buttons held once the report has happened, from those held before it. The left button
// pressed with Meta (Alt) held stands for the middle one, for a mouse that has none; letting
// the left button go lets go of both. The wheel and the extra buttons change nothing.
std::uint8_t buttons_after(std::uint8_t held, const MouseReport& report);

// The terminal's sequences that switch the reports on (presses, releases and moves while a
// button is held, with SGR coordinates) and off again.
inline constexpr std::string_view kMouseReportsOn = "\033[?1002h\033[?1006h";
inline constexpr std::string_view kMouseReportsOff = "\033[?1006l\033[?1002l";

}  // namespace vx::pcterm
