#include "askdoc/page_console.h"

#include <algorithm>

namespace askdoc {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kTabWidth = 8;

}  // namespace

PageConsole::PageConsole(std::function<void()> bell) : bell_(std::move(bell)) {
  frame_.mode = 0;
  frame_.columns = kColumns;
  frame_.rows = kRows;
  frame_.cells.assign(static_cast<size_t>(kColumns * kRows), vx::TextCell{});
  frame_.cursor_visible = true;
  sync_cursor();
}

void PageConsole::write(std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) {
    switch (byte) {
      case 0:
        put_glyph(' ');
        break;
      case 7:
        if (bell_) bell_();
        break;
      case 8:
        if (column_ > 1) --column_;
        wrap_pending_ = false;
        break;
      case 9:
        column_ = std::min(kColumns, (column_ - 1) / kTabWidth * kTabWidth + kTabWidth + 1);
        wrap_pending_ = false;
        break;
      case 10:
        column_ = 1;
        line_feed();
        break;
      case 11:
      case 12:
        line_feed();
        break;
      case 13:
        column_ = 1;
        wrap_pending_ = false;
        break;
      default:
        if (byte >= 32 && byte != 127) put_glyph(byte);
        break;
    }
  }
  sync_cursor();
  ++frame_.version;
}

void PageConsole::put_glyph(uint8_t ch) {
  if (wrap_pending_) {
    column_ = 1;
    line_feed();
  }
  frame_.cells[static_cast<size_t>((row_ - 1) * kColumns + (column_ - 1))].ch = ch;
  if (column_ == kColumns)
    wrap_pending_ = true;
  else
    ++column_;
}

void PageConsole::line_feed() {
  wrap_pending_ = false;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  std::move(frame_.cells.begin() + kColumns, frame_.cells.end(), frame_.cells.begin());
  std::fill(frame_.cells.end() - kColumns, frame_.cells.end(), vx::TextCell{});
}

void PageConsole::sync_cursor() {
  frame_.cursor_row = row_;
  frame_.cursor_column = column_;
}

}  // namespace askdoc
