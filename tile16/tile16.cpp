#include "tile16/tile16.h"

#include "editor/program_frame.h"
#include "tile16/argument.h"
#include "tile16/pattern.h"
#include "tile16/question.h"

namespace tile16 {
namespace {

constexpr editor::ProgramTexts kTexts = {
    .title = " Vextra Utilities for Basic       EGA/VGA PATTERNS",
    .syntax = "          TILE16  screenmode",
    .screen_modes = "screenmode   Your choice of the following modes: 7-8-9-11-12",
};

}  // namespace

void Tile16::run() {
  m_.set_error_handler([this] { report_failure(m_.error_number()); });
  m_.clear_screen();
  draw_title_bar();
  if (m_.command_argument().empty()) show_usage();
  screen_mode = mode_from_argument(m_.command_argument());
  editor::run_pattern_cycles(m_, *this, pattern_file_,
                             {vx::gfx::bytes_per_row(kTileLayout), most_rows(), screen_mode});
}

bool Tile16::ask_new_pattern() {
  return ask_one_key(m_, "New pattern? ") == "Y";
}

void Tile16::draw_title_bar() {
  editor::draw_title_bar(m_, kTexts);
}

void Tile16::show_usage() {
  editor::show_usage(m_, kTexts);
}

void Tile16::report_failure(int error_number) {
  // A failure while the message is written takes the services' default path.
  m_.set_error_handler(nullptr);
  m_.beep();
  m_.move_cursor(3, 1);
  m_.set_colors(14, 0);
  if (error_number != vx::error::illegal_function_call) {
    // Not a display failure (a file that cannot be written, say): a card message would
    // mislead, so the failure says what it is.
    // Padded to the whole row, so that nothing of the text below it is left beside it.
    std::string message(vx::error_message(error_number));
    message.resize(80, ' ');
    m_.put_line(message);
  } else if (screen_mode >= 7 && screen_mode <= 9) {
    m_.put_line("You do not have the proper graphics card to run this program. EGA required");
  } else {
    m_.put_line("You do not have the proper graphics card to run this option. VGA required");
    m_.put_line("Try using the EGA modes 7, 8, or 9.");
  }
  m_.set_colors(7, 0);
  // A failed save (or any failure but the card's) is a failure to a script: status 1. The card
  // message is the program's answer to a mode this PC has not, as it always was: status 0.
  m_.end_program(error_number == vx::error::illegal_function_call ? 0 : 1);
}

}  // namespace tile16
