// Writing a tile string as the BASIC lines that build it in a string variable: the lines the
// editors show on their code screens and save, and, with options, the same lines for another
// variable, numbered, or with hexadecimal numbers. The reader of such lines is
// editor/pattern_file.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct LineNumbers {
  int start = 10;
  int step = 10;
};

struct PatternCodeOptions {
  // A string variable's name with its $. The writer takes it as given; whoever takes it from a
  // user checks that BASIC reads it as one.
  std::string variable = "PATTERN$";
  // Numbered lines for GW-BASIC and its kin ("100 PATTERN$ = ..."): the first line start, each
  // later one step more. None: the lines have no numbers.
  std::optional<LineNumbers> numbers;
  // CHR$(&H0F) terms, two upper-case hexadecimal digits, instead of CHR$(15).
  bool hexadecimal = false;
};

// One statement of the bytes: the first one of a tile sets the variable
// ("PATTERN$ = CHR$(255) + CHR$(0)"), a later one adds to it
// ("PATTERN$ = PATTERN$ + CHR$(8)"). The terms are joined by " + ".
std::string write_pattern_statement(std::string_view bytes, bool first,
                                    const PatternCodeOptions& options = {});

// The lines of a whole tile, bytes_per_line bytes a line (the last may have fewer; 0 puts every
// byte on one line), numbered as the options say. An empty tile has no lines. TILE16 writes a
// line a pattern row (4 bytes), TILE4 one line of all its bytes.
std::vector<std::string> write_pattern_lines(std::string_view tile, size_t bytes_per_line,
                                             const PatternCodeOptions& options = {});

}  // namespace editor
