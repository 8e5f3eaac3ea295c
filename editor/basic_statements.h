// The statements of a BASIC program text, as far as a pattern reader needs them.
#pragma once

#include <string_view>
#include <vector>

namespace editor::basic {

struct Statement {
  std::string_view text;  // without the colon that ends it; blanks around it kept
  int line = 0;           // line of the file, from 1
};

// Splits a program text into its statements: lines end at LF (a CR before the LF belongs to
// the line end), a line number at the start of a line is dropped, colons outside string
// literals separate statements, and a comment (REM or ') is dropped with the rest of its line.
// Statements that hold nothing but blanks are left out.
std::vector<Statement> split_statements(std::string_view text);

}  // namespace editor::basic
