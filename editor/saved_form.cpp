#include "editor/saved_form.h"

#include <string>

#include "editor/pattern_lines.h"
#include "editor/pattern_statement.h"

namespace editor {
namespace {

// The line is what the editors' writer gives for the bytes the line holds: read as a pattern
// statement, written again, and compared. Anything the writer would write otherwise (blanks,
// LET, leading zeros, &H, another variable, a second statement) differs.
bool is_saved_line(std::string_view line, bool first) {
  const basic::PatternStatement statement = basic::read_pattern_statement(line);
  if (statement.terms.empty()) return false;
  std::string bytes;
  for (const basic::CharacterTerm& term : statement.terms) {
    if (term.value < 0 || term.value > 255) return false;
    bytes += static_cast<char>(term.value);
  }
  return write_pattern_statement(bytes, first) == line;
}

}  // namespace

bool is_saved_form(std::string_view text) {
  if (text.empty()) return false;
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A CR counts as part of the line end only before an LF; elsewhere it stays and fails the
    // line.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!is_saved_line(line, first)) return false;
    first = false;
  }
  return true;
}

}  // namespace editor
