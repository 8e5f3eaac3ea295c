// TILE16's command line: the modes it exports and checks, and what --help prints.
#pragma once

#include "editor/command_line.h"

namespace tile16 {

extern const editor::ProgramOptions kCommandOptions;

}  // namespace tile16
