// TILE4's command line: the modes it exports and checks, and what --help prints.
#pragma once

#include "editor/command_line.h"

namespace tile4 {

extern const editor::ProgramOptions kCommandOptions;

}  // namespace tile4
