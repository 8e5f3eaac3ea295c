// Reading numbers as BASIC reads them: sign, digits, a decimal point and an exponent.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// A number as it was written: its value is digits (an integer, written in decimal) times ten to
// the power of exponent. Kept as written, so that no digit is lost before it is rounded.
struct DecimalNumber {
  bool negative = false;
  std::string digits;  // only '0' to '9'; empty for zero
  long long exponent = 0;
};

// The whole text, blanks around it ignored, as one number; empty gives 0. nullopt when the
// text is not a number.
std::optional<DecimalNumber> parse_whole_number(std::string_view text);
// The number at the start of the text (leading blanks skipped); reading stops at the first
// character that cannot continue it; text without one gives 0.
DecimalNumber leading_number(std::string_view text);
// How many characters of the text leading_number reads: the leading blanks and the number; 0
// when the text does not begin with a number.
size_t leading_number_length(std::string_view text);
// The integer that a number rounds to when BASIC stores it in an integer variable: the number
// is first the nearest double (the C library's strtod), which is then rounded to the nearest
// integer, a half to the even neighbour. nullopt outside -32768..32767.
std::optional<int> to_integer16(const DecimalNumber& number);

}  // namespace vx
