#include "tile16.h"

#include <string_view>

#include "argument.h"
#include "question.h"

namespace tile16 {
namespace {

constexpr std::string_view kTitle = " Vextra Utilities for Basic       EGA/VGA PATTERNS";

}  // namespace

void Tile16::run() {
  m_.set_error_handler([this] { report_failure(); });
  m_.clear_screen();
  draw_title_bar();
  if (m_.command_argument().empty()) show_usage();
  screen_mode = mode_from_argument(m_.command_argument());
  for (;;) {
    ask_row_count();
    cell_count = row_count * 8;
    pattern_grid.assign(static_cast<size_t>(cell_count) + 1, std::string());
    draw_editor_screen();
    edit_pattern();
    show_code_screen(answer);
    answer = ask_one_key(m_, "New pattern? ");
    if (answer != "Y") m_.end_program();
  }
}

void Tile16::draw_title_bar() {
  m_.set_colors(1, 11);
  m_.put_line(std::string(80, ' '));
  m_.move_cursor(1, 1);
  m_.put_line(kTitle);
}

void Tile16::show_usage() {
  m_.set_colors(6, 0);
  m_.put_line("");
  m_.put_line("Create patterns at the push of a button. All code needed to add the patterns");
  m_.put_line("to your .BAS program can optionally be saved to disk.");
  m_.set_colors(11, 0);
  m_.put_line("");
  m_.put_line(std::string(80, '\xCD'));
  m_.set_colors(15);
  m_.put_line("");
  m_.put_line("Syntax:");
  m_.set_colors(7, 0);
  m_.put_line("          TILE16  screenmode");
  m_.set_colors(15, 0);
  m_.put_line("");
  m_.put_line("Options:");
  m_.put_line("");
  m_.set_colors(7, 0);
  m_.put_line("screenmode   Your choice of the following modes: 7-8-9-11-12");
  m_.set_colors(7, 0);
  m_.end_program();
}

void Tile16::report_failure() {
  m_.beep();
  m_.move_cursor(3, 1);
  m_.set_colors(14, 0);
  if (m_.error_number() != vx::error::illegal_function_call) {
    // Not a display failure (a file that cannot be written, say): a card message would
    // mislead, so the failure says what it is.
    // Padded to the whole row, so that nothing of the text below it is left beside it.
    std::string message(vx::error_message(m_.error_number()));
    message.resize(80, ' ');
    m_.put_line(message);
  } else if (screen_mode >= 7 && screen_mode <= 9) {
    m_.put_line("You do not have the proper graphics card to run this program. EGA required");
  } else {
    m_.put_line("You do not have the proper graphics card to run this option. VGA required");
    m_.put_line("Try using the EGA modes 7, 8, or 9.");
  }
  m_.set_colors(7, 0);
  m_.end_program();
}

}  // namespace tile16
