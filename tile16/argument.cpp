#include "tile16/argument.h"

#include "services/text/number.h"

namespace tile16 {

int mode_from_argument(std::string_view argument) {
  std::optional<int> mode = vx::to_integer16(vx::leading_number(argument));
  if (!mode || *mode < 7 || *mode > 12) return 9;
  return *mode;
}

}  // namespace tile16
