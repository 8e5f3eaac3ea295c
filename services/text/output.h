// Text output: the cursor, the current colours, the text window, scrolling and the control
// characters. It writes the frame's character cells, and in graphics modes draws each character's
// glyph into its cell as well.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "services/frame.h"
#include "services/pen.h"

namespace vx {

class TextOutput final : public Pen {
 public:
  // bell sounds the console bell for character 7; glyphs draws characters in graphics modes.
  TextOutput(Frame& screen, GlyphPainter draw_glyph, std::function<void()> bell);

  // The operations that can fail give the error number of the failure, or 0; a failing one
  // changes nothing.
  [[nodiscard]] int set_colors(std::optional<int> foreground, std::optional<int> background);
  [[nodiscard]] int move_cursor(int row, int column);
  [[nodiscard]] int set_text_window(int top, int bottom);
  void clear_screen();
  void put_text(std::string_view text);
  void put_line(std::string_view text);
  void put_number(int number);
  void put_formatted(std::string_view picture, int number);

  int cursor_row() const { return row_; }
  int cursor_column() const;
  // The current foreground colour, which graphics modes also draw in.
  int foreground() const override { return foreground_; }
  void set_foreground(int colour) override { foreground_ = colour; }
  // After a mode switch: foreground on black, the text window rows 1 to 24, the cursor home.
  void reset(int foreground) override;
  // Copies the cursor into the frame, for the host and snapshots.
  void sync_cursor();

  // Everything text output keeps besides the frame: the cursor, the colours, the text window.
  struct State {
    int row, column, foreground, background, window_top, window_bottom;
  };
  State state() const {
    return {row_, column_, foreground_, background_, window_top_, window_bottom_};
  }
  void restore(const State& state) {
    row_ = state.row;
    column_ = state.column;
    foreground_ = state.foreground;
    background_ = state.background;
    window_top_ = state.window_top;
    window_bottom_ = state.window_bottom;
  }

  // --- For line input ---
  int columns() const { return screen_.columns; }
  int window_top() const { return window_top_; }
  int window_bottom() const { return window_bottom_; }
  // The cursor as it stands: the column may be one past the last until the next character.
  int column() const { return column_; }
  void place_cursor(int row, int column);
  void new_line();
  void scroll_window();
  void write_cell(int row, int column, uint8_t ch);
  // Shows the text cursor (with the change counted); hiding it is seen with the next change.
  void show_cursor();
  void hide_cursor() { screen_.cursor_visible = false; }
  // Counts a visible change that no cell shows, such as the cursor moved.
  void touch() { ++screen_.version; }

 private:
  void put_item(std::string_view item);
  void put_char(uint8_t ch);
  void show_glyph(uint8_t ch);
  void clear_rows(int top, int bottom);
  // The height of a character cell in the graphics mode shown, in pixels.
  int cell_height() const { return screen_.height_px / screen_.rows; }

  Frame& screen_;
  GlyphPainter draw_glyph_;
  std::function<void()> bell_;
  int row_ = 1;
  int column_ = 1;  // may stand one past the last column until the next character
  int foreground_ = 7;
  int background_ = 0;
  int window_top_ = 1;
  int window_bottom_ = 24;
};

}  // namespace vx
