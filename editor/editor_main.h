// The whole of an editor's main: its command line read, and the editor run on the PC's screen,
// an export or check written, or the usage text or version printed.
#pragma once

#include <functional>
#include <string>

#include "editor/command_line.h"
#include "services/machine.h"

namespace editor {

// title: the program's name on the PC ("TILE16"). run_editor gets the machine and the name of
// the pattern file to open, exactly as the command line gives it (file_argument.h; empty for
// none).
int editor_main(const ProgramOptions& program, const std::string& title, int argc, char** argv,
                const std::function<void(vx::Machine&, const std::string&)>& run_editor);

}  // namespace editor
