// The key help screen of an editor: shown over the editor screen until any key, then the editor
// screen comes back exactly as it was, picture, cursor, colours and viewport.
#pragma once

#include <span>
#include <string_view>

#include "services/machine.h"

namespace editor {

// lines: the text, one line a text row from row 2 down, starting in column 2, written in the
// colour given on a screen cleared to colour 0. The key that ends it does nothing else.
void show_key_help(vx::Machine& machine, std::span<const std::string_view> lines, int colour);

}  // namespace editor
