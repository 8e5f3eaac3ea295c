#include "pcterm/mouse_report.h"

#include <charconv>

namespace vx::pcterm {
namespace {

// Terminals report cells up to a few thousand; a longer number is no report.
constexpr int kLargest = 99999;

// A number of at most five digits up to the next ';' (or the end); text moves past it.
std::optional<int> number(std::string_view& text, bool last) {
  const std::size_t end = last ? text.size() : text.find(';');
  if (end == std::string_view::npos || end == 0 || end > 5) return std::nullopt;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value);
  if (ec != std::errc() || ptr != text.data() + end || value < 0 || value > kLargest)
    return std::nullopt;
  text.remove_prefix(last ? end : end + 1);
  return value;
}

}  // namespace

std::optional<MouseReport> parse_sgr_mouse(std::string_view text) {
  if (text.empty() || (text.back() != 'M' && text.back() != 'm')) return std::nullopt;
  MouseReport report;
  report.released = text.back() == 'm';
  text.remove_suffix(1);
  const std::optional<int> code = number(text, false);
  const std::optional<int> column = code ? number(text, false) : std::nullopt;
  const std::optional<int> row = column ? number(text, true) : std::nullopt;
  if (!row || *column < 1 || *row < 1 || *code > 255) return std::nullopt;
  report.code = *code;
  report.column = *column;
  report.row = *row;
  return report;
}

std::uint8_t buttons_after(std::uint8_t held, const MouseReport& report) {
  if ((report.code & (64 | 128)) != 0) return held;  // the wheel, the extra buttons
  const int button = report.code & 3;
  const bool moved = (report.code & 32) != 0;
  if (button == 3) return moved ? 0 : held;  // a move with no button held
  const bool meta = (report.code & 8) != 0;
  if (report.released) {
    const int bits = button == 0 ? kMouseLeft | kMouseMiddle : button == 1 ? kMouseMiddle
                                                                            : kMouseRight;
    return held & static_cast<std::uint8_t>(~bits);
  }
  // A drag of the left button goes on as the button its press stood for.
  if (moved && button == 0 && (held & (kMouseLeft | kMouseMiddle)) != 0) return held;
  const std::uint8_t bit = button == 0   ? (meta && !moved ? kMouseMiddle : kMouseLeft)
                           : button == 1 ? kMouseMiddle
                                         : kMouseRight;
  return held | bit;
}

}  // namespace vx::pcterm
