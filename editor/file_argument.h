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

// The name of a pattern file on a command line of argc arguments (argv[0] the program). After a
// mode given as an argument of its own (a number and nothing else), the arguments that follow
// are the name exactly as given, joined by single blanks as DOS would join them: blanks and
// tabs at its ends are the name's own (blanks alone name no file). Otherwise the name in the
// command tail as DOS hands it over (typed_tail, vx::typed_command_tail of the same line), as
// above.
std::string pattern_file_name(int argc, char** argv, std::string_view typed_tail);

}  // namespace editor
