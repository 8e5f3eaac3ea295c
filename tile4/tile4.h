// TILE4, the CGA tile-pattern editor for screen modes 1 and 2: its module-level state and one
// member function per screen or step of a pattern cycle. It registers no error handler, so
// every failure of a service takes the services' default failure path.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/pattern_cycle.h"
#include "editor/pattern_grid.h"
#include "editor/pointer_stroke.h"
#include "editor/workshop.h"
#include "services/machine.h"
#include "tile4/colour_cycle.h"
#include "tile4/layout.h"

namespace tile4 {

class Tile4 : private editor::PatternCycle {
 public:
  // pattern_file: the name of a pattern file to open before the first pattern (empty: none),
  // as the command line gave it (editor/file_argument.h).
  explicit Tile4(vx::Machine& machine, std::string pattern_file = {})
      : m_(machine), pattern_file_(std::move(pattern_file)) {}
  // The whole program: start, the pattern cycles, the end. Never returns normally.
  void run();

 private:
  // Program frame
  void draw_title_bar();
  [[noreturn]] void show_usage();

  // The pattern cycle's steps (editor/pattern_cycle.h); the kit runs them in order.
  void ask_pattern_size() override { ask_rows_and_palette(); }
  // An opened pattern's rows are known; mode 1 still asks the palette.
  void take_opened_size(int rows) override;
  bool ask_new_pattern() override;

  // Row count, palette and colour cycle
  void ask_rows_and_palette();
  void ask_palette();  // mode 1's part of ask_rows_and_palette
  // The grid cell under the editing cursor; column counts from the right edge of the grid.
  editor::Cell cell_index(int row, int column) const;
  // Gives the cell the colour after the current one, which becomes current.
  void next_colour(editor::Cell cell);
  // The cell on the editor screen in its colour from the grid, less its rim (the rim keeps the
  // initial colour).
  void draw_cell(editor::Cell cell);

  // Editor screen, editing loop, tile encoding and preview
  void draw_editor_screen() override;
  void edit_pattern() override;
  void encode_tile();
  void show_preview();

  // Painting with the pointer (pointer_painting.cpp): what a pointer event does, worked out
  // when it comes and carried out once the cursor box is erased.
  struct PointerAction {
    bool first_cell = false;    // cells[0] is a press's cell: the stroke's colour comes from it
    bool right_button = false;  // the press was the right button's: the stroke gives colour 0
    bool pick = false;          // the middle button on cells[0]: Space goes on from its colour
    std::vector<editor::GridCell> cells;  // to paint, in this order
    bool preview = false;                 // the stroke ended: show the pattern
    bool acts() const { return !cells.empty() || preview; }
  };
  PointerAction plan_pointer(editor::PointerStrokes& strokes, const vx::Pointer& pointer) const;
  // Carries the action out, through the workshop for the history and mirrored drawing (the
  // editing loop then puts its cursor on the last cell painted or picked). stroke_colour is the
  // colour the stroke's pressed cell got, which every later cell of the stroke gets too;
  // returns it as the stroke goes on with it (a press gives a new one).
  int act_on_pointer(const PointerAction& action, int stroke_colour, editor::Workshop& workshop);

  // The workshop's keys (workshop.cpp): what the workshop asks of this editor.
  editor::Workshop::Hooks workshop_hooks();
  // The cells that differ from before drawn anew, then the tile encoded and previewed, as
  // Enter does.
  void show_changed_grid(const editor::PatternGrid& before);

  // Code screen and save. offered_file_name: what the save question's file-name entry starts
  // with (the opened file's name, in the cycle of a file that held nothing but the pattern's
  // lines; else empty).
  void show_code_screen(const std::string& offered_file_name) override;

  // A pattern opened from the file the argument names: on the grid and in the preview.
  void show_opened_pattern(const std::string& opened_tile) override;

  const CgaLayout& layout() const { return layout_of(screen_mode); }
  int cells_per_row() const { return layout().cells_per_row; }

  // One key without echo, a..z upper-cased.
  std::string wait_key_upper_cased();
  // Erases the four cells of an earlier answer at (row, column) and reads a number there.
  int ask_number_at(int row, int column);

  vx::Machine& m_;
  const std::string pattern_file_;

  // Module-level state, shared by the steps of a pattern cycle.
  int screen_mode = 2;
  int row_count = 1;
  int palette = 0;
  editor::PatternGrid pattern_grid;  // cells_per_row columns, row_count rows
  std::string tile;                  // the tile string, one byte per grid row
  // Where Space goes on from; the cursor box blinks in its current colour.
  ColourCycle current_colour;
};

}  // namespace tile4
