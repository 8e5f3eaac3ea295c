// One statement read as a step of a pattern: V$ = CHR$(n) + ... or V$ = V$ + CHR$(n) + ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor::basic {

struct CharacterTerm {
  int64_t value = 0;         // as written; numbers past 2^31 are held at 2^31
  std::string_view written;  // the number as written, for messages
};

struct PatternStatement {
  enum class Kind {
    start,           // [LET] V$ = CHR$(n) [+ CHR$(n)]...
    continuation,    // [LET] V$ = V$ + CHR$(n) [+ CHR$(n)]...
    other_addition,  // [LET] V$ = V$ + anything else
    other,           // any other statement
  };
  Kind kind = Kind::other;
  std::string variable;  // upper-cased, with its $; empty for other
  std::vector<CharacterTerm> terms;
};

PatternStatement read_pattern_statement(std::string_view statement);

}  // namespace editor::basic
