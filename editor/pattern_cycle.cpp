#include "editor/pattern_cycle.h"

#include <optional>

#include "editor/open_pattern.h"

namespace editor {

void run_pattern_cycles(vx::Machine& machine, PatternCycle& editor,
                        const std::string& pattern_file, const TileShape& shape) {
  // The file is read before anything else happens, so a bad one ends the program on the text
  // screen.
  std::optional<OpenedPattern> opened = open_pattern_file(machine, pattern_file, shape);
  do {
    // The code screen's lines stay on the screen above the next prompt, but what a copy
    // takes is the screen's text again.
    machine.offer_copy({});
    if (opened)
      editor.take_opened_size(static_cast<int>(opened->tile.size()) / shape.bytes_per_row);
    else
      editor.ask_pattern_size();
    editor.draw_editor_screen();
    if (opened) editor.show_opened_pattern(opened->tile);
    editor.edit_pattern();
    editor.show_code_screen(opened ? opened->save_name : std::string());
    opened.reset();
  } while (editor.ask_new_pattern());
  machine.end_program();
}

}  // namespace editor
