// What the terminal can show, as far as its environment tells: colours and pixel graphics.
#pragma once

#include <vector>

#include "services/hosts/terminal/screen_cell.h"

namespace vx::term {

enum class PixelProtocol { none, sixel, kitty };

// The characters that symbol pictures are made of: those that the stock monospace fonts draw
// (DejaVu Sans Mono: blocks, halves, quadrants, eighths, shades and box-drawing lines), or all
// that chafa has of its finest kinds, sextants included, for fonts that have them.
enum class SymbolSet { stock, all };

struct TerminalTraits {
  ColourDepth depth = ColourDepth::sixteen;
  PixelProtocol pixels = PixelProtocol::none;
  SymbolSet symbols = SymbolSet::stock;
};

// COLORTERM (truecolor, 24bit) for the colours; chafa's terminal database for the pixels;
// VEXTRA_SYMBOLS=all for every symbol.
TerminalTraits detect_traits(char** envp);

// Whether the numbers of a primary device attributes answer include sixel graphics (4).
bool attributes_say_sixel(const std::vector<long>& attributes);

}  // namespace vx::term
