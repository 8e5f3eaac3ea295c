#include "services/hosts/terminal/pen.h"

#include <array>
#include <limits>

namespace vx::term {
namespace {

// SGR numbers colours in the order of their red, green and blue bits; the PC in the order blue,
// green, red.
constexpr std::array<int, 8> kSgrOrder = {0, 4, 2, 6, 1, 5, 3, 7};

uint32_t packed(Rgb c) {
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

void add_param(std::string& params, const std::string& p) {
  if (!params.empty()) params += ';';
  params += p;
}

std::string colour_params(uint32_t colour, bool background, ColourDepth depth) {
  if (depth == ColourDepth::truecolor) {
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(colour >> 16) + ';' +
           std::to_string((colour >> 8) & 0xFF) + ';' + std::to_string(colour & 0xFF);
  }
  int base = colour < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  // Colour 12 takes base 90 as a foreground and kSgrOrder[4] = 1, giving 91.
  return std::to_string(base + kSgrOrder[colour & 7]);
}

}  // namespace

int nearest_standard_colour(Rgb rgb) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i) {
    const Rgb& s = kStandardColours[i];
    int dr = rgb.r - s.r, dg = rgb.g - s.g, db = rgb.b - s.b;
    int distance = dr * dr + dg * dg + db * db;
    // Strictly less, so on a tie the lower colour number wins.
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

void append_cursor_to(std::string& out, int row, int column) {
  out += "\033[";
  out += std::to_string(row);
  // A missing column means 1 to the terminal, so row 5, column 1 is sent as "ESC[5H".
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
}

Pen pen_for(const ScreenCell& cell, ColourDepth depth) {
  if (depth == ColourDepth::truecolor) return Pen{packed(cell.fg), packed(cell.bg), cell.blink};
  return Pen{static_cast<uint32_t>(nearest_standard_colour(cell.fg)),
             static_cast<uint32_t>(nearest_standard_colour(cell.bg)), cell.blink};
}

void append_pen_change(std::string& out, const Pen* from, const Pen& to, ColourDepth depth) {
  std::string params;
  if (!from) {
    // The reset must come first: parameters act from left to right, and a later 0 would undo the
    // colours.
    params = to.blink ? "0;5" : "0";
  } else if (from->blink != to.blink) {
    params = to.blink ? "5" : "25";
  }
  if (!from || from->fg != to.fg) add_param(params, colour_params(to.fg, false, depth));
  if (!from || from->bg != to.bg) add_param(params, colour_params(to.bg, true, depth));
  if (params.empty()) return;
  out += "\033[";
  out += params;
  out += 'm';
}

}  // namespace vx::term
