// Reading the screen mode from TILE16's command line.
#pragma once

#include <string_view>

namespace tile16 {

// The number at the start of the argument, rounded (a half to the even neighbour). Below 7 or
// above 12, or too large for a 16-bit integer: 9.
int mode_from_argument(std::string_view argument);

}  // namespace tile16
