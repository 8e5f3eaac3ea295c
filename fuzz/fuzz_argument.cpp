// The editors' reading of their command-line argument, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tile16/argument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int mode = tile16::mode_from_argument(text);
  if (mode < 7 || mode > 12) std::abort();
  return 0;
}
