// Code page 437: typed text as its characters, and upper-casing as the command tail and the
// one-key answers use it.
#include "pc/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

struct TextCase {
  const char* utf8;
  std::vector<uint8_t> expected;
  int unshowable = 0;  // each one beeps
};

TEST(Cp437FromUtf8, KeepsWhatThePcCanShowAndCountsTheRest) {
  const TextCase cases[] = {
      {"a", {'a'}},
      {"Az~ 9", {'A', 'z', '~', ' ', '9'}},
      {"\xC3\xA9", {130}},               // e acute, as typed on a French layout
      {"\xC3\xBC\xC2\xA3", {129, 156}},  // u umlaut, pound sign
      {"\xE2\x98\xBA", {1}},             // the smiling face of character 1
      {"\xE2\x8C\x82", {127}},           // the house of character 127
      {"\xC2\xA0", {255}},               // no-break space
      {"\xCE\xB1\xC3\x9F", {224, 225}},  // alpha, sharp s
      {"\xE2\x82\xAC", {}, 1},           // the euro sign: not in code page 437
      {"\x01\x1B\x7F", {}},              // control characters are keys, not text
      {"\xC2\x85", {}},                  // a C1 control: not text either
      {"a\xFF"
       "b",
       {'a', 'b'},
       1},                              // not UTF-8
      {"\xC3", {}, 1},                  // cut short
      {"\xC0\xA1", {}, 1},              // overlong form of '!'
      {"\xF0\x9F\x98\x80x", {'x'}, 1},  // outside the BMP and unknown
      {"\xE2\x82\xAC"
       "a\xE2\x82\xAC",
       {'a'},
       2},  // each euro sign beeps
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    TypedText typed = cp437_from_utf8(c.utf8);
    EXPECT_EQ(typed.chars, c.expected);
    EXPECT_EQ(typed.unshowable, c.unshowable);
  }
}

TEST(Cp437FromUnicode, EveryCharacterOfTheTableComesBackAsItself) {
  for (int ch = 1; ch < 256; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(cp437_from_unicode(kCp437Unicode[ch]), static_cast<uint8_t>(ch));
  }
}

TEST(UpperCased, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(upper_cased("8 mode9 yes"), "8 MODE9 YES");
  // The neighbours of a and z, capitals, and code page 437's accented letters stay.
  EXPECT_EQ(upper_cased("`{@[AZ\x82\x81\xE1"), "`{@[AZ\x82\x81\xE1");
  EXPECT_EQ(upper_cased(std::string("a\0z", 3)), std::string("A\0Z", 3));
}

}  // namespace
}  // namespace vx
