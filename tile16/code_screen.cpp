// The code screen: the BASIC lines that build the tile string in PATTERN$, and their file.
#include <string>

#include "pattern.h"
#include "question.h"
#include "tile16.h"

namespace tile16 {

void Tile16::show_code_screen(std::string& reply) {
  m_.set_screen_mode(0, 0);
  m_.set_text_width(80);
  draw_title_bar();
  // The listing scrolls below the title bar, above rows 24 and 25.
  m_.set_text_window(2, 23);
  m_.set_colors(7, 0);
  m_.put_line("If you would like to use the pattern you just created to fill an object in");
  m_.put_line("your QuickBasic program, include the following code:");
  m_.set_colors(15, 0);

  // Without an Enter in the editor the tile is still the initial one, a single row.
  if (tile == kInitialTile) row_count = 1;
  // The grid now holds the code lines, one per pattern row.
  pattern_grid.assign(static_cast<size_t>(row_count) + 1, std::string());
  std::string working_line;
  for (int i = 1; i <= row_count; ++i) {
    for (size_t j = 0; j < 4; ++j)
      working_line += "CHR$(" + std::to_string(static_cast<unsigned char>(tile[j])) + ") + ";
    tile.erase(0, 4);
    std::string& line = pattern_grid[static_cast<size_t>(i)];
    line = (i == 1 ? "PATTERN$ = " : "PATTERN$ = PATTERN$ + ") + working_line;
    working_line.clear();
    line.erase(line.size() - 3);  // the " + " after the last term
    m_.put_line(line);
  }

  m_.set_colors(7, 0);
  m_.put_line("Where PATTERN$ is the variable you use for the color argument.");
  m_.put_line("EX: PAINT (h,v), PATTERN$, bordercolor");
  reply = ask_one_key(m_, "Would you like to save the code to disk as a text file? ");
  if (reply == "Y") {
    m_.set_colors(14, 0);
    m_.put_line("");
    m_.put_text("Enter a filename and extension: ");
    m_.set_colors(11, 0);
    const std::string file_name = m_.input_text();
    // A name that cannot be written reaches the error handler; the old file stays as it was.
    m_.open_output(file_name);
    for (int i = 1; i <= row_count; ++i) m_.write_line(pattern_grid[static_cast<size_t>(i)]);
    m_.close_files();
  }
}

}  // namespace tile16
