#include "tile4/argument.h"

#include <optional>

#include "services/text/number.h"

namespace tile4 {

int screen_mode_from_argument(std::string_view argument) {
  std::optional<int> mode = vx::to_integer16(vx::leading_number(argument));
  // Text without a number reads as 0, so gives 2.
  if (!mode || *mode < 1 || *mode > 2) return 2;
  return *mode;
}

}  // namespace tile4
