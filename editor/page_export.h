// The exports and the check of the pattern on an editor's code screen, for the page: the code
// lines the screen offers to copy are read back as a pattern file, and the options are those
// of the command line.
#pragma once

#include <string>
#include <string_view>

#include "editor/command_line.h"
#include "editor/pattern_command.h"

namespace editor {

// arguments: the options as on the command line, separated by blanks ("--export basic
// --numbers 1000 --name P$", "--check --mode 1"), or one a line when they hold a line end (a
// value with a blank: "--name\nP Q$"), without a file; code: the code lines. An
// empty code is no pattern (status 1); options other than an export or a check are refused
// (status 2).
PatternOutput code_screen_output(const ProgramOptions& program, std::string_view arguments,
                                 const std::string& code);

}  // namespace editor
