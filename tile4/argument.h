// Reading the screen mode from TILE4's command line.
#pragma once

#include <string_view>

namespace tile4 {

// The number at the start of the argument, rounded (a half to the even neighbour); a text that
// does not begin with a number counts as 0. Outside 1..2, or too large for a 16-bit integer: 2.
int screen_mode_from_argument(std::string_view argument);

}  // namespace tile4
