// The program frame: start, title bar, usage screen and the pattern loop.
#include "tile4/tile4.h"

#include <optional>

#include "tile4/argument.h"
#include "pc/code_page.h"
#include "editor/open_pattern.h"
#include "editor/program_frame.h"

namespace tile4 {
namespace {

constexpr editor::ProgramTexts kTexts = {
    .title = " Vextra Utilities for Basic       CGA PATTERNS",
    .syntax = "          TILE4  screenmode",
    .screen_modes = "screenmode   Your choice of mode 1 or 2",
};

}  // namespace

void Tile4::run() {
  m_.clear_screen();
  draw_title_bar();
  if (m_.command_argument().empty()) show_usage();
  screen_mode = screen_mode_from_argument(m_.command_argument());
  // A file named after the mode is read before anything else happens; a bad one ends the
  // program here, on the text screen. One byte a row; mode 1 keeps its limit of 10 rows.
  std::optional<editor::OpenedPattern> opened =
      editor::open_pattern_file(m_, typed_argument_, {1, layout().most_rows, screen_mode});
  do {
    // The opened pattern is the first cycle's: its rows are known, so only the palette is asked.
    if (opened) {
      row_count = static_cast<int>(opened->tile.size());
      if (screen_mode == 1) ask_palette();
    } else {
      ask_rows_and_palette();
    }
    draw_editor_screen();
    if (opened) {
      show_opened_pattern(opened->tile);
      offered_file_name = opened->save_name;
      opened.reset();
    } else {
      offered_file_name.clear();
    }
    edit_pattern();
    show_code_screen();
    m_.set_colors(14, 0);
    m_.put_line("");
    m_.put_line("New pattern? ");
  } while (wait_key_upper_cased() == "Y");
  m_.end_program();
}

void Tile4::draw_title_bar() {
  editor::draw_title_bar(m_, kTexts);
}

void Tile4::show_usage() {
  editor::show_usage(m_, kTexts);
}

std::string Tile4::wait_key_upper_cased() {
  return vx::upper_cased(m_.wait_key(vx::Awaiting::yes_no));
}

}  // namespace tile4
