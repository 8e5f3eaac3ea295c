// Text output: the cursor, the text window, scrolling and the control characters.
#include "services/text/output.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "services/failure.h"

namespace vx {

TextOutput::TextOutput(Frame& screen, GlyphPainter draw_glyph, std::function<void()> bell)
    : screen_(screen), draw_glyph_(std::move(draw_glyph)), bell_(std::move(bell)) {}

int TextOutput::cursor_column() const {
  return std::min(column_, columns());
}

void TextOutput::reset(int foreground) {
  foreground_ = foreground;
  background_ = 0;
  window_top_ = 1;
  window_bottom_ = 24;
  row_ = 1;
  column_ = 1;
}

void TextOutput::sync_cursor() {
  screen_.cursor_row = row_;
  screen_.cursor_column = cursor_column();
}

void TextOutput::show_cursor() {
  screen_.cursor_visible = true;
  touch();
}

// Checks nothing, unlike move_cursor, so the caller must keep the position on the screen; the
// column may be one past the last.
void TextOutput::place_cursor(int row, int column) {
  row_ = row;
  column_ = column;
}

void TextOutput::clear_screen() {
  screen_.copy_text.clear();
  clear_rows(window_top_, window_bottom_);
  clear_rows(25, 25);
  row_ = window_top_;
  column_ = 1;
}

// Both values are checked before either is stored, so a bad background leaves the foreground alone
// too. An empty optional keeps the current colour.
int TextOutput::set_colors(std::optional<int> foreground, std::optional<int> background) {
  if (foreground && (*foreground < 0 || *foreground > 31)) return error::illegal_function_call;
  if (background && (*background < 0 || *background > 15)) return error::illegal_function_call;
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
  return 0;
}

int TextOutput::move_cursor(int row, int column) {
  bool row_ok = (row >= window_top_ && row <= window_bottom_) || row == 25;
  if (!row_ok || column < 1 || column > columns()) return error::illegal_function_call;
  row_ = row;
  column_ = column;
  return 0;
}

int TextOutput::set_text_window(int top, int bottom) {
  if (top < 1 || bottom > 25 || top > bottom) return error::illegal_function_call;
  window_top_ = top;
  window_bottom_ = bottom;
  row_ = top;
  column_ = 1;
  return 0;
}

void TextOutput::put_text(std::string_view text) {
  put_item(text);
}

void TextOutput::put_line(std::string_view text) {
  put_item(text);
  new_line();
}

void TextOutput::put_number(int number) {
  std::string item = number < 0 ? "-" : " ";
  item += std::to_string(number < 0 ? -static_cast<long>(number) : number);
  item += ' ';
  put_item(item);
}

// With "Total ### km", 42 gives "Total  42 km" and 1234 gives "Total %1234 km"; a minus sign takes
// up one place of the field.
void TextOutput::put_formatted(std::string_view picture, int number) {
  // A run of '#' is the field, right-aligned; what follows it is written as it stands. A number
  // too wide for its field is written whole after a '%', as BASIC does.
  size_t start = picture.find('#');
  size_t width = 0;
  while (start != std::string_view::npos && start + width < picture.size() &&
         picture[start + width] == '#')
    ++width;
  std::string digits = std::to_string(number);
  std::string item(picture.substr(0, start == std::string_view::npos ? picture.size() : start));
  if (digits.size() > width)
    item += "%" + digits;
  else
    item += std::string(width - digits.size(), ' ') + digits;
  // Without a '#', start is npos and substr would throw.
  if (start != std::string_view::npos) item += picture.substr(start + width);
  put_item(item);
  new_line();
}

// On 80 columns with the cursor at 75, six characters still fit and a seventh sends the whole item
// to the next row. An item starting in column 1 stays there and, if longer than the row, is broken
// by show_glyph.
void TextOutput::put_item(std::string_view item) {
  int left = columns() - column_ + 1;
  if (static_cast<int>(item.size()) > left && column_ != 1) new_line();
  for (char c : item) put_char(static_cast<uint8_t>(c));
}

void TextOutput::put_char(uint8_t ch) {
  int column = std::min(column_, columns());
  switch (ch) {
    case 7:
      bell_();
      return;
    case 8:
      if (column > 1) {
        write_cell(row_, column - 1, ' ');
        column_ = column - 1;
      }
      return;
    case 9: {
      // Stops lie at columns 1, 9, 17 and so on: column 5 gives 4 / 8 * 8 + 9 = 9, and column 9
      // gives 17.
      int next_stop = (column - 1) / 8 * 8 + 9;
      for (int c = column; c < next_stop && c <= columns(); ++c) write_cell(row_, c, ' ');
      column_ = std::min(next_stop, columns() + 1);
      return;
    }
    case 10:
    case 13:
      new_line();
      return;
    case 11:
      row_ = window_top_;
      column_ = 1;
      return;
    // Clears the window alone, whereas clear_screen blanks row 25 as well.
    case 12:
      clear_rows(window_top_, window_bottom_);
      row_ = window_top_;
      column_ = 1;
      return;
    case 28:
      column_ = std::min(column + 1, columns());
      return;
    case 29:
      column_ = std::max(column - 1, 1);
      return;
    case 30:
      row_ = std::max(row_ - 1, window_top_);
      return;
    case 31:
      row_ = std::min(row_ + 1, window_bottom_);
      return;
    default:
      show_glyph(ch);
  }
}

void TextOutput::show_glyph(uint8_t ch) {
  // Writing the last column leaves the cursor beyond it; only the next character moves down.
  if (column_ > columns()) new_line();
  write_cell(row_, column_, ch);
  ++column_;
}

// The cursor may stand on row 25 below a window that ends at 24; a new line from there scrolls the
// window and puts the cursor on row 24.
void TextOutput::new_line() {
  column_ = 1;
  if (row_ < window_bottom_) {
    ++row_;
  } else {
    scroll_window();
    row_ = window_bottom_;
  }
}

void TextOutput::scroll_window() {
  auto cell_row = [&](int row) { return screen_.cells.begin() + (row - 1) * columns(); };
  if (screen_.mode != 0) {
    int h = cell_height();
    auto line = [&](int y) { return screen_.pixels.begin() + y * screen_.width_px; };
    std::copy(line(window_top_ * h), line(window_bottom_ * h), line((window_top_ - 1) * h));
  }
  std::copy(cell_row(window_top_ + 1), cell_row(window_bottom_ + 1), cell_row(window_top_));
  clear_rows(window_bottom_, window_bottom_);
  touch();
}

void TextOutput::clear_rows(int top, int bottom) {
  TextCell blank{' ', static_cast<uint8_t>(foreground_ & 15), static_cast<uint8_t>(background_ % 8),
                 false};
  if (screen_.mode != 0) blank = TextCell{};
  std::fill(screen_.cells.begin() + (top - 1) * columns(),
            screen_.cells.begin() + bottom * columns(), blank);
  if (screen_.mode != 0) {
    int h = cell_height();
    std::fill(screen_.pixels.begin() + (top - 1) * h * screen_.width_px,
              screen_.pixels.begin() + bottom * h * screen_.width_px, uint8_t{0});
  }
  touch();
}

void TextOutput::write_cell(int row, int column, uint8_t ch) {
  TextCell& cell = screen_.cells[(row - 1) * columns() + (column - 1)];
  if (screen_.mode == 0) {
    cell = TextCell{ch, static_cast<uint8_t>(foreground_ & 15),
                    static_cast<uint8_t>(background_ % 8), foreground_ >= 16};
  } else {
    cell = TextCell{ch, static_cast<uint8_t>(foreground_ & 15), 0, false};
    draw_glyph_(row, column, ch, foreground_);
  }
  touch();
}

}  // namespace vx
