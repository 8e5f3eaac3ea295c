// Opening the pattern file named in an editor's argument, before the first pattern cycle.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/machine.h"
#include "editor/pattern_file.h"

namespace editor {

struct OpenedPattern {
  std::string tile;
  // What the save question's file-name entry starts with: the file's own name when the file
  // held nothing but the pattern's lines, so that saving over it loses nothing; else empty.
  std::string save_name;
};

// Reads the file named (see file_argument.h); nullopt when the name is empty. A file that cannot be read, or that holds no pattern of the shape, ends
// the program with status 1 and one line "NAME: what is wrong", in yellow below the title bar
// and on standard error. The file is only ever read.
std::optional<OpenedPattern> open_pattern_file(vx::Machine& machine, const std::string& name,
                                               const TileShape& shape);

}  // namespace editor
