// A number typed for an integer (INPUT, a mode argument), on arbitrary bytes: read from its
// digits, it rounds to what the C library's reader followed by rounding gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/text/number.h"
#include "tests/support/strtod_integer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string_view::npos) return 0;
  std::optional<vx::DecimalNumber> whole = vx::parse_whole_number(text);
  if (whole) {
    std::string trimmed(text);
    if (trimmed.find_first_not_of(" \t") == std::string::npos) trimmed = "0";
    if (vx::to_integer16(*whole) != vx::testing::integer_by_strtod(trimmed)) std::abort();
  }
  const size_t length = vx::leading_number_length(text);
  const std::optional<int> leading = vx::to_integer16(vx::leading_number(text));
  const std::optional<int> by_strtod =
      length == 0 ? std::optional<int>(0) : vx::testing::integer_by_strtod(std::string(text.substr(0, length)));
  if (leading != by_strtod) std::abort();
  return 0;
}
