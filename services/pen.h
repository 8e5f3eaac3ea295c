// What the text output and the graphics screen need of each other, as two small interfaces, so
// that neither folder includes the other (the machine joins them):
// - the text output owns the current colour: the graphics screen draws in its foreground when
//   no colour is given, sets it (COLOR in a graphics mode) and resets the text output at each
//   mode switch (Pen);
// - the graphics screen owns the modes' pixels: the text output has it draw a character's glyph
//   there in a graphics mode (GlyphPainter).
#pragma once

#include <cstdint>
#include <functional>

namespace vx {

class Pen {
 public:
  // The current foreground colour.
  virtual int foreground() const = 0;
  virtual void set_foreground(int colour) = 0;
  // After a mode switch: the mode's default foreground on black, the text output as new.
  virtual void reset(int foreground) = 0;

 protected:
  ~Pen() = default;
};

// Draws character ch into text cell (row, column), both from 1, of the graphics mode shown, in
// colour foreground (128 and up: combined with what is there by exclusive or).
using GlyphPainter = std::function<void(int row, int column, uint8_t ch, int foreground)>;

}  // namespace vx
