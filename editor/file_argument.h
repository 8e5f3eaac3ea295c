// The name of a pattern file that may follow the screen mode in an editor's argument.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The argument as the user typed it (not upper-cased). The mode is the number at its start;
// what follows that number after at least one blank is the file name, blanks at its ends
// removed. Empty when there is no such name: no number, nothing after it, or a character other
// than a blank right after it ("8x").
std::string pattern_file_name(std::string_view raw_argument);

}  // namespace editor
