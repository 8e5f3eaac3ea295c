#include "services/text/number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace vx {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the longest number at the start of text (0 when there is none).
size_t number_length(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t exp_start = j;
    while (j < text.size() && is_digit(text[j])) ++j;
    if (j > exp_start) i = j;
  }
  return i;
}

double to_double(std::string_view number) {
  std::string s(number);
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(s.c_str(), nullptr);  // out of range gives +-HUGE_VAL, caught by the caller
}

}  // namespace

std::optional<double> parse_whole_number(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return 0.0;
  size_t n = number_length(text);
  if (n == 0 || n != text.size()) return std::nullopt;
  return to_double(text);
}

double leading_number(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  size_t n = number_length(text);
  return n == 0 ? 0.0 : to_double(text.substr(0, n));
}

size_t leading_number_length(std::string_view text) {
  size_t blanks = 0;
  while (blanks < text.size() && is_blank(text[blanks])) ++blanks;
  size_t n = number_length(text.substr(blanks));
  return n == 0 ? 0 : blanks + n;
}

std::optional<int> to_integer16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);  // the default rounding mode sends halves to even
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int>(r);
}

}  // namespace vx
