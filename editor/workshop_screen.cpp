#include "editor/workshop_screen.h"

#include <algorithm>
#include <array>
#include <string>

namespace editor {

namespace {

// The workshop's keys that mean the same in both editors.
constexpr std::array<std::string_view, 8> kSharedKeys = {
    "Backspace   undo (Ctrl+Z too)",
    "Ctrl+Y      redo",
    "Ctrl+arrow  roll the pattern",
    "F2          flip left to right",
    "F3          flip top to bottom",
    "F4          rotate a square grid",
    "F5          invert the colours",
    "F6          mirror drawing",
};

}  // namespace

void show_key_help(vx::Machine& machine, std::span<const std::string_view> first_lines,
                   std::span<const std::string_view> last_lines, std::optional<int> colour) {
  const vx::Machine::SavedScreen saved = machine.save_screen();
  // The whole screen cleared, its text with it.
  machine.reset_viewport();
  machine.set_text_window(1, 24);
  machine.clear_screen();
  if (colour) machine.set_colors(*colour);
  int row = 2;
  const std::span<const std::string_view> shared(kSharedKeys);
  for (const std::span<const std::string_view> lines : {first_lines, shared, last_lines})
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

void show_mirror_label(vx::Machine& machine, int column, Mirror mirror) {
  std::size_t width = 0;
  for (Mirror m : {Mirror::left_right, Mirror::top_bottom, Mirror::both})
    width = std::max(width, mirror_label(m).size());
  std::string text(mirror_label(mirror));
  text.resize(width, ' ');
  const int row = machine.cursor_row(), cursor_column = machine.cursor_column();
  machine.move_cursor(25, column);
  machine.put_text(text);
  machine.move_cursor(row, cursor_column);
}

}  // namespace editor
