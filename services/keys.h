// The PC keyboard's codes: the character of each key that types one, the scan code that an
// extended key (character 0) carries, and the key texts as poll_key gives them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Characters of keys that are not letters, digits or signs.
namespace key {
inline constexpr uint8_t ctrl_c = 3;
inline constexpr uint8_t backspace = 8;
inline constexpr uint8_t tab = 9;
inline constexpr uint8_t enter = 13;
inline constexpr uint8_t esc = 27;
inline constexpr uint8_t space = 32;
}  // namespace key

// Scan codes of the extended keys.
namespace scan {
inline constexpr uint8_t back_tab = 15;  // Shift+Tab
inline constexpr uint8_t f1 = 59;        // F1 to F10 are 59 to 68
inline constexpr uint8_t f10 = 68;
inline constexpr uint8_t home = 71;
inline constexpr uint8_t up = 72;
inline constexpr uint8_t page_up = 73;
inline constexpr uint8_t left = 75;
inline constexpr uint8_t right = 77;
inline constexpr uint8_t end = 79;
inline constexpr uint8_t down = 80;
inline constexpr uint8_t page_down = 81;
inline constexpr uint8_t ins = 82;
inline constexpr uint8_t del = 83;
inline constexpr uint8_t f11 = 133;
inline constexpr uint8_t f12 = 134;
}  // namespace scan

namespace detail {
template <uint8_t Ch>
inline constexpr char kTyped[1] = {static_cast<char>(Ch)};
template <uint8_t Scan>
inline constexpr char kExtended[2] = {'\0', static_cast<char>(Scan)};
}  // namespace detail

// Key texts as poll_key gives them: one character, or character 0 and the scan code.
namespace key_text {
inline constexpr std::string_view enter{detail::kTyped<key::enter>, 1};
inline constexpr std::string_view esc{detail::kTyped<key::esc>, 1};
inline constexpr std::string_view space{detail::kTyped<key::space>, 1};
inline constexpr std::string_view up{detail::kExtended<scan::up>, 2};
inline constexpr std::string_view down{detail::kExtended<scan::down>, 2};
inline constexpr std::string_view left{detail::kExtended<scan::left>, 2};
inline constexpr std::string_view right{detail::kExtended<scan::right>, 2};
}  // namespace key_text

// The letters a to z as capitals; every other character as it is (as BASIC's UCASE$ does).
constexpr char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline std::string upper_cased(std::string text) {
  for (char& c : text) c = upper_case(c);
  return text;
}

}  // namespace vx
