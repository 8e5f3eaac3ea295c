#include "editor/key_help.h"

#include <string>

namespace editor {

void show_key_help(vx::Machine& machine, std::span<const std::string_view> lines, int colour) {
  const vx::Machine::SavedScreen saved = machine.save_screen();
  const vx::Frame& frame = machine.screen();
  machine.reset_viewport();
  machine.fill_box(0, 0, frame.width_px - 1, frame.height_px - 1, 0);
  machine.set_colors(colour);
  int row = 2;
  for (std::string_view line : lines) {
    // Nothing is written on the last rows, so the screen never scrolls.
    if (row > 24) break;
    machine.move_cursor(row++, 2);
    machine.put_text(line);
  }
  // An extended key comes as 0 and its scan code: both halves are taken.
  if (machine.wait_key() == std::string(1, '\0')) machine.wait_key();
  machine.restore_screen(saved);
}

}  // namespace editor
