// The program frame: start, title bar, usage screen and the pattern loop.
#include "tile4.h"

#include "argument.h"
#include "keys.h"
#include "program_frame.h"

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
  do {
    ask_rows_and_palette();
    cell_count = row_count * cells_per_row();
    pattern_grid.assign(static_cast<size_t>(cell_count) + 1, std::string());
    draw_editor_screen();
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
  return vx::upper_cased(m_.wait_key());
}

}  // namespace tile4
