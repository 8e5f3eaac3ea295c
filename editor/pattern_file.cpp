#include "editor/pattern_file.h"

#include <vector>

#include "editor/basic_statements.h"
#include "editor/pattern_statement.h"
#include "editor/saved_form.h"

namespace editor {
namespace {

using basic::PatternStatement;
using Kind = PatternStatement::Kind;

std::string plural(size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string at_line(int line) {
  return "line " + std::to_string(line) + ": ";
}

vx::OrWhyNot<PatternFile> failure(std::string message) {
  return vx::OrWhyNot<PatternFile>::failure(std::move(message));
}

// The first term outside 0..255, or nullptr.
const basic::CharacterTerm* term_out_of_range(const std::vector<basic::CharacterTerm>& terms) {
  for (const basic::CharacterTerm& term : terms)
    if (term.value < 0 || term.value > 255) return &term;
  return nullptr;
}

// Keeps messages short: a number of 15 characters shows its first 12 and then three dots.
std::string shortened(std::string_view written) {
  constexpr size_t kLongest = 12;
  if (written.size() <= kLongest) return std::string(written);
  return std::string(written.substr(0, kLongest)) + "...";
}

}  // namespace

vx::OrWhyNot<PatternFile> read_pattern_file(std::string_view text, const TileShape& shape) {
  std::string variable;
  int start_line = 0;
  std::string tile;
  for (const basic::Statement& statement : basic::split_statements(text)) {
    const PatternStatement step = basic::read_pattern_statement(statement.text);
    if (variable.empty()) {
      if (step.kind != Kind::start) continue;  // lines before the pattern
      variable = step.variable;
      start_line = statement.line;
    } else if (step.variable != variable || step.kind == Kind::start || step.kind == Kind::other) {
      break;  // the pattern ends at the first statement that does not add to it
    } else if (step.kind == Kind::other_addition) {
      return failure(at_line(statement.line) + variable + " is added to with more than CHR$ of " +
                     "numbers, so its bytes cannot be read");
    }
    if (const basic::CharacterTerm* bad = term_out_of_range(step.terms))
      return failure(at_line(statement.line) + "CHR$(" + shortened(bad->written) +
                     ") is outside 0 to 255");
    for (const basic::CharacterTerm& term : step.terms) tile += static_cast<char>(term.value);
  }

  if (variable.empty())
    return failure("no pattern in it (lines such as PATTERN$ = CHR$(255) + CHR$(0) + ...)");
  const size_t per_row = static_cast<size_t>(shape.bytes_per_row);
  if (tile.size() % per_row != 0)
    return failure(at_line(start_line) + "the pattern in " + variable + " has " +
                   plural(tile.size(), "byte", "bytes") + ", not a multiple of " +
                   std::to_string(per_row) + " (" + std::to_string(per_row) + " bytes a row)");
  const size_t rows = tile.size() / per_row;
  if (rows > static_cast<size_t>(shape.most_rows))
    return failure(at_line(start_line) + "the pattern in " + variable + " has " +
                   plural(rows, "row", "rows") + "; mode " + std::to_string(shape.mode) +
                   " takes 1 to " + std::to_string(shape.most_rows));

  PatternFile result;
  result.tile = std::move(tile);
  result.only_pattern = is_saved_form(text);
  return result;
}

}  // namespace editor
