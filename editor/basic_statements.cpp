#include "editor/basic_statements.h"

#include "editor/basic_text.h"

namespace editor::basic {
namespace {

// A statement that starts with the keyword REM (REMARK counts too, as BASIC reads it).
bool starts_with_rem(std::string_view statement) {
  size_t i = 0;
  while (i < statement.size() && is_blank(statement[i])) ++i;
  return starts_with_word(statement.substr(i), "REM");
}

bool only_blanks(std::string_view text) {
  for (char c : text)
    if (!is_blank(c)) return false;
  return true;
}

// Adds the statements of one line (its line end already removed).
void split_line(std::string_view line, int number, std::vector<Statement>& out) {
  size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  while (i < line.size() && is_digit(line[i])) ++i;
  size_t start = i;
  bool in_string = false;
  auto finish = [&](size_t end) {
    std::string_view text = line.substr(start, end - start);
    if (!only_blanks(text)) out.push_back({text, number});
  };
  for (; i <= line.size(); ++i) {
    // Tested only where a statement begins, so REM further inside one is plain text. Returning
    // drops later colons too: 10 A=1:REM x:B=2 yields only A=1.
    if (i == start && starts_with_rem(line.substr(start))) return;
    if (i == line.size()) break;
    const char c = line[i];
    if (c == '"') {
      // An unclosed literal lasts to the line's end and never into the next line.
      in_string = !in_string;
    } else if (!in_string && c == ':') {
      finish(i);
      start = i + 1;
    } else if (!in_string && c == '\'') {
      finish(i);
      return;
    }
  }
  finish(line.size());
}

}  // namespace

std::vector<Statement> split_statements(std::string_view text) {
  std::vector<Statement> statements;
  int number = 0;
  while (!text.empty()) {
    ++number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a LF, end + 1 would wrap to 0 and the loop would never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    split_line(line, number, statements);
  }
  return statements;
}

}  // namespace editor::basic
