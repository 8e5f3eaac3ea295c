// The pattern cycles that both editors run: the size asked (or known from an opened file), the
// editor screen, the editing loop, the code screen, and "New pattern? " again and again until
// the answer is not Y. Each editor supplies its own steps; the order and the opened pattern's
// first cycle are the same for both, and live here once.
#pragma once

#include <string>
#include <string_view>

#include "editor/pattern_file.h"
#include "services/machine.h"

namespace editor {

// The steps of one pattern cycle, as an editor takes them.
class PatternCycle {
 public:
  // A new pattern: the prompts for its rows and whatever else the editor asks first.
  virtual void ask_pattern_size() = 0;
  // An opened pattern: its rows are known from the file; whatever else the editor asks first.
  virtual void take_opened_size(int rows) = 0;
  // The editor screen of a new grid, every cell the initial colour.
  virtual void draw_editor_screen() = 0;
  // The opened pattern's tile on the grid and in the preview.
  virtual void show_opened_pattern(const std::string& tile) = 0;
  virtual void edit_pattern() = 0;
  // The code screen and its save; the save question's entry starts with offered_file_name.
  virtual void show_code_screen(const std::string& offered_file_name) = 0;
  // Asks "New pattern? "; true for another cycle.
  virtual bool ask_new_pattern() = 0;

 protected:
  ~PatternCycle() = default;
};

// Opens the pattern file named on the command line, if any (file_argument.h): a file that
// cannot be read or holds no pattern of the shape ends the program here (open_pattern_file).
// Then runs pattern cycles until the answer to "New pattern? " is not Y, and ends the program.
// An opened pattern is the first cycle's: its size is not asked, and the file's name is offered
// for saving when the file held nothing but the pattern's lines. Every later cycle is new.
[[noreturn]] void run_pattern_cycles(vx::Machine& machine, PatternCycle& editor,
                                     const std::string& pattern_file, const TileShape& shape);

}  // namespace editor
