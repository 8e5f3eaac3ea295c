// TILE4's reading of its command-line argument, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tile4/argument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int mode =
      tile4::screen_mode_from_argument(std::string_view(reinterpret_cast<const char*>(data), size));
  if (mode != 1 && mode != 2) std::abort();
  return 0;
}
