// The integer that a number's text gives when it is read as a double by the C library and then
// rounded to the nearest integer, a half to the even one: what vx::to_integer16 must give
// without the C library's reader. For the tests and the fuzz target.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace vx::testing {

inline std::optional<int> integer_by_strtod(std::string text) {
  for (char& c : text)
    if (c == 'D' || c == 'd') c = 'E';
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace vx::testing
