// The screen modes and the graphics half of the machine: mode switches, colours in graphics
// modes, the viewport, lines and boxes, and the tile fill. Drawing goes through plain functions
// over the frame's pixels, clipped to the viewport.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "services/frame.h"
#include "services/graphics/plane.h"
#include "services/pen.h"

namespace vx {

// How the second point of a line or box is given.
enum class Corner { absolute, offset };

class GraphicsScreen {
 public:
  // pen holds the current foreground colour, which graphics modes draw in by default (the text
  // output).
  GraphicsScreen(Frame& screen, Pen& pen) : screen_(screen), pen_(pen) {}

  // Shows the mode cleared, with its default colours, the viewport the whole screen and the text
  // output reset. text_columns: the width of text mode, or 0 for the one it keeps.
  void switch_mode(int mode, int text_columns = 0);

  // The operations that can fail give the error number of the failure, or 0; a failing one
  // changes nothing.
  [[nodiscard]] int set_screen_mode(int mode);
  [[nodiscard]] int set_text_width(int columns);
  [[nodiscard]] int set_colors(std::optional<int> a, std::optional<int> b);
  [[nodiscard]] int draw_line(int x1, int y1, int x2, int y2, std::optional<int> colour,
                              Corner second);
  [[nodiscard]] int draw_box(int x1, int y1, int x2, int y2, std::optional<int> colour,
                             Corner second);
  [[nodiscard]] int fill_box(int x1, int y1, int x2, int y2, std::optional<int> colour,
                             Corner second);
  [[nodiscard]] int set_viewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                                 std::optional<int> border);
  [[nodiscard]] int reset_viewport();
  [[nodiscard]] int paint_tile(int x, int y, std::string_view tile, std::optional<int> border);
  // A character's glyph in a text cell of the mode shown (see GlyphPainter).
  void draw_glyph(int row, int column, uint8_t ch, int foreground);

  // What the graphics screen keeps besides the frame: the viewport, mode 1's palette.
  struct State {
    gfx::Rect viewport;
    int mode1_palette;
  };
  State state() const { return {viewport_, mode1_palette_}; }
  void restore(const State& state) {
    viewport_ = state.viewport;
    mode1_palette_ = state.mode1_palette;
  }

 private:
  using Draw = void (*)(gfx::Plane&, const gfx::Rect&, int, int, int, int, uint8_t);
  int draw(Draw how, int x1, int y1, int x2, int y2, std::optional<int> colour, Corner second);
  // The pixel value to draw a colour with (the current foreground when none is given); nullopt
  // when the colour is out of range.
  std::optional<uint8_t> pixel_colour(std::optional<int> colour) const;
  gfx::Plane plane();
  void touch() { ++screen_.version; }

  Frame& screen_;
  Pen& pen_;
  gfx::Rect viewport_;
  int mode1_palette_ = 1;
};

}  // namespace vx
