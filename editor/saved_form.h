// Whether a file holds exactly the lines that the editors save, and nothing else.
#pragma once

#include <string_view>

namespace editor {

// True when every line is a pattern line as TILE16 and TILE4 write it: the first
// "PATTERN$ = " and each later one "PATTERN$ = PATTERN$ + ", followed by one or more terms
// CHR$(n) joined by " + ", n in decimal from 0 to 255 without leading zeros; each line ends
// with CR LF or LF, the last one possibly with neither. An empty text is not a pattern.
bool is_saved_form(std::string_view text);

}  // namespace editor
