#include "editor/saved_form.h"

#include "editor/basic_text.h"

namespace editor {
namespace {

bool take(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// A byte in decimal as the editors write it: "0" to "255", no leading zero, no sign.
bool take_byte(std::string_view& text) {
  size_t digits = 0;
  int value = 0;
  while (digits < text.size() && digits < 4 && basic::is_digit(text[digits]))
    value = value * 10 + (text[digits++] - '0');
  if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text[0] == '0')) return false;
  text.remove_prefix(digits);
  return true;
}

bool is_saved_line(std::string_view line, bool first) {
  if (!take(line, first ? "PATTERN$ = " : "PATTERN$ = PATTERN$ + ")) return false;
  do {
    if (!take(line, "CHR$(") || !take_byte(line) || !take(line, ")")) return false;
  } while (take(line, " + "));
  return line.empty();
}

}  // namespace

bool is_saved_form(std::string_view text) {
  if (text.empty()) return false;
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!is_saved_line(line, first)) return false;
    first = false;
  }
  return true;
}

}  // namespace editor
