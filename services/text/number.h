// Reading numbers as BASIC reads them: sign, digits, a decimal point and an exponent.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vx {

// The whole text, blanks around it ignored, as one number; empty gives 0. nullopt when the
// text is not a number.
std::optional<double> parse_whole_number(std::string_view text);
// The number at the start of the text (leading blanks skipped); reading stops at the first
// character that cannot continue it; text without one gives 0.
double leading_number(std::string_view text);
// How many characters of the text leading_number reads: the leading blanks and the number; 0
// when the text does not begin with a number.
size_t leading_number_length(std::string_view text);
// Rounds to the nearest integer, a half to the even neighbour. nullopt outside -32768..32767.
std::optional<int> to_integer16(double value);

}  // namespace vx
