// The code screen: the one PATTERN$ line, its explanation, and the offer to save it.
#include <string>

#include "editor/pattern_lines.h"
#include "tile4/tile4.h"

namespace tile4 {

void Tile4::show_code_screen(const std::string& offered_file_name) {
  m_.set_screen_mode(0, 0);
  m_.set_text_width(80);  // mode 1 leaves a text screen of 40 columns
  draw_title_bar();
  m_.set_colors(7, 0);
  m_.put_line("");
  m_.put_line("If you would like to use the pattern you just created to fill an object in");
  m_.put_line("your QuickBasic program, include the following code:");
  m_.put_line("");

  // One line of all the tile's bytes. Until the first Enter the tile is the initial single byte
  // 255, whatever the grid holds.
  const std::string code_line = editor::write_pattern_statement(tile, true);

  m_.set_colors(15, 0);
  m_.put_line(code_line);
  // Copying the screen copies only this line.
  m_.offer_copy(code_line + "\n");
  m_.set_colors(7, 0);
  m_.put_line("");
  m_.put_line("Where PATTERN$ is the variable you use in your PAINT statement.");
  m_.put_line("EX: PAINT (h,v),PATTERN$");
  m_.set_colors(14, 0);
  m_.put_line("");
  m_.put_line("Would you like to save the code to disk as a text file? ");
  if (wait_key_upper_cased() != "Y") return;

  m_.put_line("");
  m_.put_text("Enter a filename and extension: ");
  m_.set_colors(11, 0);
  // An opened file that held nothing but the pattern's lines is offered again; Enter keeps it.
  const std::string name = m_.input_text_from(offered_file_name);
  m_.open_output(name);
  m_.write_line(code_line);
  m_.close_files();
}

}  // namespace tile4
