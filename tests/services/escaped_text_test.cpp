// What a file name shows on standard error: every control character as a visible escape,
// everything else as it is.
#include "services/text/escaped_text.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(EscapedControls, ShowsControlsAsEscapesAndKeepsTheRest) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"x.bas", "x.bas"},
      {"my dir\\x.bas", "my dir\\x.bas"},
      {"caf\xc3\xa9.bas", "caf\xc3\xa9.bas"},                         // UTF-8 kept
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"},  // 3 and 4 bytes
      {"x\033]2;PWNED\a\033[2J", "x\\033]2;PWNED\\a\\033[2J"},        // a title and a clear
      {"two\nlines\r", "two\\nlines\\r"},
      {"\t\b\v\f", "\\t\\b\\v\\f"},
      {std::string("a\0b", 3), "a\\000b"},
      {"\x01\x1f\x7f", "\\001\\037\\177"},
      {"\xc2\x9b" "31m", "\xc2\\233" "31m"},  // C1 CSI in UTF-8: its control byte escaped
      {"\x9b" "2J", "\\233" "2J"},            // an 8-bit CSI
      {"caf\xe9", "caf\xe9"},                 // Latin-1, no control in any code page
      {"\xc3", "\xc3"},                       // a sequence cut short
  };
  for (const auto& c : cases) EXPECT_EQ(escaped_controls(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace vx
