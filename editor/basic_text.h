// Characters and words of BASIC program text: blanks, digits, letters, keywords in any case.
#pragma once

#include <string_view>

namespace editor::basic {

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text starts with the word (given in upper case), in any case.
constexpr bool starts_with_word(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (upper(text[i]) != word[i]) return false;
  return true;
}

}  // namespace editor::basic
