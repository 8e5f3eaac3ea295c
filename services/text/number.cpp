#include "services/text/number.h"

#include <algorithm>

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

// Exponents beyond this are all alike: far beyond any integer, or far below a half.
constexpr long long kExponentLimit = 1'000'000'000;

// A text that number_length read whole.
DecimalNumber decimal_of(std::string_view number) {
  DecimalNumber d;
  size_t i = 0;
  if (number[i] == '+' || number[i] == '-') d.negative = number[i++] == '-';
  bool after_point = false;
  for (; i < number.size() && (is_digit(number[i]) || number[i] == '.'); ++i) {
    if (number[i] == '.') {
      after_point = true;
    } else {
      d.digits += number[i];
      if (after_point) --d.exponent;
    }
  }
  if (i < number.size()) {  // the exponent: its letter, a sign, digits
    ++i;
    bool below = false;
    if (number[i] == '+' || number[i] == '-') below = number[i++] == '-';
    long long e = 0;
    for (; i < number.size(); ++i) e = std::min(e * 10 + (number[i] - '0'), kExponentLimit);
    d.exponent += below ? -e : e;
  }
  // Zeros at either end change nothing of the value.
  const size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return {d.negative, "", 0};
  const size_t last = d.digits.find_last_not_of('0');
  d.exponent += static_cast<long long>(d.digits.size() - 1 - last);
  d.digits = d.digits.substr(first, last + 1 - first);
  return d;
}

// 5^n in decimal digits, the most significant first.
std::string power_of_five(int n) {
  std::string power = "1";
  for (int step = 0; step < n; ++step) {
    int carry = 0;
    for (auto it = power.rbegin(); it != power.rend(); ++it) {
      const int v = (*it - '0') * 5 + carry;
      *it = static_cast<char>('0' + v % 10);
      carry = v / 10;
    }
    if (carry) power.insert(power.begin(), static_cast<char>('0' + carry));
  }
  return power;
}

// The digits after the point of 1/2 - 2^-bits (below) or of 1/2 + 2^-bits: exactly bits
// digits, since 2^-bits is 5^bits / 10^bits.
std::string half_and(int bits, bool below) {
  std::string half = "5" + std::string(static_cast<size_t>(bits - 1), '0');
  std::string step = power_of_five(bits);
  step.insert(0, half.size() - step.size(), '0');
  int carry = 0;  // a borrow when below
  for (size_t i = half.size(); i-- > 0;) {
    int v = below ? (half[i] - '0') - (step[i] - '0') - carry
                  : (half[i] - '0') + (step[i] - '0') + carry;
    carry = below ? v < 0 : v > 9;
    if (v < 0) v += 10;
    if (v > 9) v -= 10;
    half[i] = static_cast<char>('0' + v);
  }
  return half;
}

// -1, 0 or 1 as the decimal fraction a (digits after the point) is below, at or above b.
int compare_fractions(const std::string& a, const std::string& b) {
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char x = i < a.size() ? a[i] : '0', y = i < b.size() ? b[i] : '0';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::optional<DecimalNumber> parse_whole_number(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return DecimalNumber{};
  size_t n = number_length(text);
  if (n == 0 || n != text.size()) return std::nullopt;
  return decimal_of(text);
}

DecimalNumber leading_number(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  size_t n = number_length(text);
  return n == 0 ? DecimalNumber{} : decimal_of(text.substr(0, n));
}

size_t leading_number_length(std::string_view text) {
  size_t blanks = 0;
  while (blanks < text.size() && is_blank(text[blanks])) ++blanks;
  size_t n = number_length(text.substr(blanks));
  return n == 0 ? 0 : blanks + n;
}

// Worked out from the digits, exactly, without the double: of the doubles next to a number
// m + 1/2 (m whole, below 2^17), m + 1/2 is the nearest to every number within half the
// spacing of the doubles there (ties included, since its last bit is 0), so a number between
// m + 1/2 - h and m + 1/2 + h reads as m + 1/2 and rounds to the even one of m and m + 1;
// any other rounds to its nearest integer. Doubles from 2^k to 2^(k+1) lie 2^(k-52) apart, so
// h is 2^(k-53) for m from 2^k to 2^(k+1) - 1; for m = 0 it is 2^-55 below 1/2 (the doubles
// below a power of two lie half as far apart) and 2^-54 above.
std::optional<int> to_integer16(const DecimalNumber& number) {
  const long long whole_digits = static_cast<long long>(number.digits.size()) + number.exponent;
  if (number.digits.empty() || whole_digits < 0) return 0;  // zero, or below 0.1
  if (whole_digits > 5) return std::nullopt;                    // 100000 and more
  int whole = 0;
  for (long long i = 0; i < whole_digits; ++i)
    whole = whole * 10 + (i < static_cast<long long>(number.digits.size()) ? number.digits[i] - '0' : 0);
  std::string fraction;
  if (whole_digits < static_cast<long long>(number.digits.size()))
    fraction = number.digits.substr(static_cast<size_t>(whole_digits));
  int k = 0;
  while ((whole >> (k + 1)) != 0) ++k;
  const int below_bits = whole == 0 ? 55 : 53 - k, above_bits = whole == 0 ? 54 : 53 - k;
  int rounded;
  if (compare_fractions(fraction, half_and(below_bits, true)) < 0) rounded = whole;
  else if (compare_fractions(fraction, half_and(above_bits, false)) > 0) rounded = whole + 1;
  else rounded = whole % 2 == 0 ? whole : whole + 1;
  const int value = number.negative ? -rounded : rounded;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

}  // namespace vx
