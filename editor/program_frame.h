// The frame that TILE16 and TILE4 share: the title bar on row 1 of their text screens and the
// usage screen shown without an argument, each drawn from the program's own texts.
#pragma once

#include <string_view>

#include "services/machine.h"

namespace editor {

struct ProgramTexts {
  // Row 1 of every text screen, from column 1, in blue on cyan.
  std::string_view title;
  // The usage screen's syntax line and its line about the screen modes.
  std::string_view syntax;
  std::string_view screen_modes;
};

// 80 blanks in blue on cyan, then the title from column 1; the colours stay 1 on 11 and the
// cursor stands at the start of row 2.
void draw_title_bar(vx::Machine& machine, const ProgramTexts& texts);

// The description, the double line, the syntax and the options below the title bar; then the
// program ends.
[[noreturn]] void show_usage(vx::Machine& machine, const ProgramTexts& texts);

}  // namespace editor
