// The program frame: start, title bar, usage screen and the pattern loop.
#include "tile4.h"

#include <string_view>

#include "argument.h"
#include "keys.h"

namespace tile4 {
namespace {

constexpr std::string_view kTitle = " Vextra Utilities for Basic       CGA PATTERNS";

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
  m_.set_colors(1, 11);
  m_.put_line(std::string(80, ' '));
  m_.move_cursor(1, 1);
  m_.put_line(kTitle);
}

void Tile4::show_usage() {
  m_.set_colors(6, 0);
  m_.put_line("");
  m_.put_line("Create patterns at the push of a button. All code needed to add the patterns");
  m_.put_line("to your .BAS program can optionally be saved to disk.");
  m_.set_colors(11, 0);
  m_.put_line("");
  m_.put_line(std::string(80, '\xCD'));  // the double horizontal line of code page 437
  m_.set_colors(15);
  m_.put_line("");
  m_.put_line("Syntax:");
  m_.set_colors(7, 0);
  m_.put_line("          TILE4  screenmode");
  m_.set_colors(15, 0);
  m_.put_line("");
  m_.put_line("Options:");
  m_.put_line("");
  m_.set_colors(7, 0);
  m_.put_line("screenmode   Your choice of mode 1 or 2");
  m_.set_colors(7, 0);
  m_.end_program();
}

std::string Tile4::wait_key_upper_cased() {
  return vx::upper_cased(m_.wait_key());
}

}  // namespace tile4
