// What the terminal can show, as far as its environment tells: colours and pixel graphics.
#pragma once

#include <vector>

#include "services/hosts/terminal/screen_cell.h"

namespace vx::term {

enum class PixelProtocol { none, sixel, kitty };

struct TerminalTraits {
  ColourDepth depth = ColourDepth::sixteen;
  PixelProtocol pixels = PixelProtocol::none;
};

// COLORTERM (truecolor, 24bit) for the colours; chafa's terminal database for the pixels.
TerminalTraits detect_traits(char** envp);

// Whether the numbers of a primary device attributes answer include sixel graphics (4).
bool attributes_say_sixel(const std::vector<long>& attributes);

}  // namespace vx::term
