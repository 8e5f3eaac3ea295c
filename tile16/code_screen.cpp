// The code screen: the BASIC lines that build the tile string in PATTERN$, and their file.
#include <string>
#include <vector>

#include "editor/pattern_lines.h"
#include "tile16/pattern.h"
#include "tile16/question.h"
#include "tile16/tile16.h"

namespace tile16 {

void Tile16::show_code_screen(const std::string& offered_file_name) {
  m_.set_screen_mode(0, 0);
  m_.set_text_width(80);
  draw_title_bar();
  // The listing scrolls below the title bar, above rows 24 and 25.
  m_.set_text_window(2, 23);
  m_.set_colors(7, 0);
  m_.put_line("If you would like to use the pattern you just created to fill an object in");
  m_.put_line("your QuickBasic program, include the following code:");
  m_.set_colors(15, 0);

  // A line a pattern row, of its four plane bytes. Without an Enter in the editor the tile is
  // still the initial one, a single row.
  const std::vector<std::string> lines =
      editor::write_pattern_lines(tile, static_cast<size_t>(vx::gfx::bytes_per_row(kTileLayout)));
  for (const std::string& line : lines) m_.put_line(line);
  // Copying the screen copies only these lines.
  std::string code;
  for (const std::string& line : lines) code += line + "\n";
  m_.offer_copy(code);

  m_.set_colors(7, 0);
  m_.put_line("Where PATTERN$ is the variable you use for the color argument.");
  m_.put_line("EX: PAINT (h,v), PATTERN$, bordercolor");
  const std::string reply =
      ask_one_key(m_, "Would you like to save the code to disk as a text file? ");
  if (reply == "Y") {
    m_.set_colors(14, 0);
    m_.put_line("");
    m_.put_text("Enter a filename and extension: ");
    m_.set_colors(11, 0);
    // An opened file that held nothing but the pattern's lines is offered again; Enter keeps it.
    const std::string file_name = m_.input_text_from(offered_file_name);
    // A name that cannot be written reaches the error handler; the old file stays as it was.
    m_.open_output(file_name);
    for (const std::string& line : lines) m_.write_line(line);
    m_.close_files();
  }
}

}  // namespace tile16
