// Typed text (UTF-8, as the keyboard layout and input method produce it) as the characters of
// the PC's code page 437.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vx::window {

// The code page 437 character that shows the code point; none for control characters and for
// what code page 437 lacks.
std::optional<uint8_t> cp437_from_unicode(char32_t code_point);

struct TypedText {
  std::vector<uint8_t> chars;  // in order
  // Characters that code page 437 cannot show, and bytes that are not UTF-8: left out of chars.
  // Control characters are not counted: they come as keys, not as text.
  int unshowable = 0;
};

TypedText cp437_from_utf8(std::string_view text);

}  // namespace vx::window
