#include "editor/program_frame.h"

#include <string>

namespace editor {

void draw_title_bar(vx::Machine& m, const ProgramTexts& texts) {
  m.set_colors(1, 11);
  m.put_line(std::string(80, ' '));
  // Back over the blanks, so that row 1 keeps its background beyond the title.
  m.move_cursor(1, 1);
  m.put_line(texts.title);
}

void show_usage(vx::Machine& m, const ProgramTexts& texts) {
  m.set_colors(6, 0);
  m.put_line("");
  m.put_line("Create patterns at the push of a button. All code needed to add the patterns");
  m.put_line("to your .BAS program can optionally be saved to disk.");
  m.set_colors(11, 0);
  m.put_line("");
  m.put_line(std::string(80, '\xCD'));  // the double horizontal line of code page 437
  m.set_colors(15);
  m.put_line("");
  m.put_line("Syntax:");
  m.set_colors(7, 0);
  m.put_line(texts.syntax);
  m.set_colors(15, 0);
  m.put_line("");
  m.put_line("Options:");
  m.put_line("");
  m.set_colors(7, 0);
  m.put_line(texts.screen_modes);
  m.set_colors(7, 0);
  // Has to come last and not return, since show_usage is declared noreturn.
  m.end_program();
}

}  // namespace editor
