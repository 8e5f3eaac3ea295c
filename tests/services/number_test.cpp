// Numbers read from their digits and rounded to integers, against the C library's reader
// followed by rounding, most of all where a number lies within a double's spacing of a half.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "services/text/number.h"
#include "tests/support/strtod_integer.h"

namespace vx {
namespace {

std::optional<int> read_integer(const std::string& text) {
  std::optional<DecimalNumber> number = parse_whole_number(text);
  return number ? to_integer16(*number) : std::nullopt;
}

// The exact decimal text of a long double (an x87 one holds 64 bits: a tie point between two
// doubles near a whole number below 2^17 fits).
std::string exact(long double value) {
  char text[200];
  std::snprintf(text, sizeof text, "%.80Lf", value);
  std::string s(text);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// The text a little above or below: one more digit, 1 or 9, after the last, which stands for
// adding or taking away a small amount when the number ends in a digit other than 0.
std::vector<std::string> around(const std::string& s) {
  std::vector<std::string> near{s, s + "1", s + "0000000000000000000000001"};
  std::string less = s;
  for (size_t i = less.size(); i-- > 0;) {
    if (less[i] == '.') continue;
    if (less[i] > '0') {
      --less[i];
      break;
    }
    less[i] = '9';
  }
  near.push_back(less + "9");
  near.push_back(less + "99999999999999999999");
  return near;
}

TEST(Numbers, TiesAndNearTiesRoundAsTheDoubleDoes) {
  static_assert(sizeof(long double) > sizeof(double), "needs the x87 long double");
  std::vector<int> wholes{0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 100, 1023, 1024, 4095, 16383, 16384,
                          32766, 32767, 32768, 65535, 65536, 99998, 99999};
  int compared = 0;
  for (int whole : wholes) {
    const double half = whole + 0.5;
    for (double next : {std::nextafter(half, 0.0), std::nextafter(half, 1e9)}) {
      // The tie point between m + 1/2 and its neighbour, and the neighbour itself.
      for (long double point : {(static_cast<long double>(half) + next) / 2, static_cast<long double>(next)}) {
        for (const std::string& text : around(exact(point))) {
          for (const std::string& signed_text : {text, "-" + text}) {
            EXPECT_EQ(read_integer(signed_text), testing::integer_by_strtod(signed_text)) << signed_text;
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 0);
}

TEST(Numbers, WrittenInEveryWay) {
  const std::vector<std::string> texts{
      "0", "-0", "7.5", "6.5", "-2.5", "+3", ".5", "1.5", "0.49999999999999999",
      "0.4999999999999999722444243843710864894092082977294921875",
      "0.49999999999999997224442438437108648940920829772949218749",
      "0.50000000000000005551115123125782702118158340454101562501",
      "2.50000000000000000001", "1.4999999999999999999", "1e3", "1E3", "1d3", "1D-3", "125E-2",
      "32767", "32767.5", "32767.49999999999", "32767.4999999999999999", "-32768", "-32768.5",
      "-32768.50000001", "-32769", "40000", "1e400", "1e-400", "00012.500", "12.5000000000000",
      "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
      "1e999999999999999999999999", "1e-999999999999999999999999",
      "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000001e85",
      "100000000000000000000000000000000000000000000000000000000000000000000000000e-74"};
  for (const std::string& text : texts)
    EXPECT_EQ(read_integer(text), testing::integer_by_strtod(text)) << text;
}

TEST(Numbers, LeadingNumberStopsWhereTheNumberEnds) {
  EXPECT_EQ(to_integer16(leading_number("  8 bricks.bas")), 8);
  EXPECT_EQ(to_integer16(leading_number("7.5x")), 8);
  EXPECT_EQ(to_integer16(leading_number("1e")), 1);
  EXPECT_EQ(to_integer16(leading_number("x9")), 0);
  EXPECT_EQ(to_integer16(leading_number("99999")), std::nullopt);
}

}  // namespace
}  // namespace vx
