// The program frame: start, title bar, usage screen and the pattern loop.
#include "tile4/tile4.h"

#include "editor/program_frame.h"
#include "pc/code_page.h"
#include "tile4/argument.h"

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
  // One byte a row; mode 1 keeps its limit of 10 rows.
  editor::run_pattern_cycles(
      m_, *this, pattern_file_,
      {vx::gfx::bytes_per_row(layout().tile_layout), layout().most_rows, screen_mode});
}

void Tile4::take_opened_size(int rows) {
  row_count = rows;
  if (screen_mode == 1) ask_palette();
}

bool Tile4::ask_new_pattern() {
  m_.set_colors(14, 0);
  m_.put_line("");
  m_.put_line("New pattern? ");
  return wait_key_upper_cased() == "Y";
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
