// Typed text as code page 437 characters.
#include "window/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437.h"

namespace vx::window {
namespace {

struct TextCase {
  const char* utf8;
  std::vector<uint8_t> expected;
};

TEST(Cp437FromUtf8, KeepsWhatThePcCanShowAndDropsTheRest) {
  const TextCase cases[] = {
      {"a", {'a'}},
      {"Az~ 9", {'A', 'z', '~', ' ', '9'}},
      {"\xC3\xA9", {130}},               // e acute, as typed on a French layout
      {"\xC3\xBC\xC2\xA3", {129, 156}},  // u umlaut, pound sign
      {"\xE2\x98\xBA", {1}},             // the smiling face of character 1
      {"\xE2\x8C\x82", {127}},           // the house of character 127
      {"\xC2\xA0", {255}},               // no-break space
      {"\xCE\xB1\xC3\x9F", {224, 225}},  // alpha, sharp s
      {"\xE2\x82\xAC", {}},              // the euro sign: not in code page 437
      {"\x01\x1B\x7F", {}},              // control characters are keys, not text
      {"a\xFF"
       "b",
       {'a', 'b'}},                  // not UTF-8
      {"\xC3", {}},                  // cut short
      {"\xC0\xA1", {}},              // overlong form of '!'
      {"\xF0\x9F\x98\x80x", {'x'}},  // outside the BMP and unknown
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(cp437_from_utf8(c.utf8), c.expected);
  }
}

TEST(Cp437FromUnicode, EveryCharacterOfTheTableComesBackAsItself) {
  for (int ch = 1; ch < 256; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(cp437_from_unicode(kCp437Unicode[ch]), static_cast<uint8_t>(ch));
  }
}

}  // namespace
}  // namespace vx::window
