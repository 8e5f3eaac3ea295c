// What the workshop shows on an editor screen: the key help over it, and the label of mirrored
// drawing.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "editor/grid_operations.h"
#include "services/machine.h"

namespace editor {

// The key help: shown over the editor screen until any key, which does nothing else; then the
// editor screen comes back exactly as it was (picture, cursor, colours, viewport). An editor's
// own lines come first, then the workshop's keys that both editors share, then its own last
// lines: one a text row from row 2 down, from column 2, on a cleared screen, in the text colour
// given (none: the current one, as in mode 2, which takes no colour). Lines of at most 38
// characters fit the 40 columns of modes 1 and 7.
void show_key_help(vx::Machine& machine, std::span<const std::string_view> first_lines,
                   std::span<const std::string_view> last_lines, std::optional<int> colour);

// The label of mirrored drawing on text row 25 from the column given, in the current colour;
// off, the blanks that were there. The text cursor stays where it was.
void show_mirror_label(vx::Machine& machine, int column, Mirror mirror);

}  // namespace editor
