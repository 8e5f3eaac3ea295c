// TILE16, the EGA/VGA tile-pattern editor: its module-level state and one member function per
// screen or step of a pattern cycle.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/pattern_cycle.h"
#include "editor/pattern_grid.h"
#include "editor/pointer_stroke.h"
#include "editor/workshop.h"
#include "services/machine.h"

namespace tile16 {

class Tile16 : private editor::PatternCycle {
 public:
  // pattern_file: the name of a pattern file to open before the first pattern (empty: none),
  // as the command line gave it (editor/file_argument.h).
  explicit Tile16(vx::Machine& machine, std::string pattern_file = {})
      : m_(machine), pattern_file_(std::move(pattern_file)) {}
  // The whole program: start, the pattern cycles, the end. Never returns normally.
  void run();

 private:
  // Program frame. The handler of every failure: the card message for a display failure
  // (error 5), the failure's own message for any other; then the program ends.
  [[noreturn]] void report_failure(int error_number);
  void draw_title_bar();
  [[noreturn]] void show_usage();

  // The pattern cycle's steps (editor/pattern_cycle.h); the kit runs them in order.
  void ask_pattern_size() override { ask_row_count(); }
  void take_opened_size(int rows) override { row_count = rows; }
  bool ask_new_pattern() override;

  // Pattern grid, colour keys and height prompt
  void ask_row_count();
  // The grid cell under the editing cursor; edit_column counts from the right edge, 7 is the
  // leftmost cell.
  editor::Cell cell_index(int edit_row, int edit_column) const;
  // The colour key's colour into the cell; any other text changes nothing.
  void apply_colour_key(editor::Cell cell, const std::string& key);
  // The cell on the editor screen in its colour from the grid, less its rim.
  void draw_cell(editor::Cell cell);

  // Editor screen, editing loop, tile encoding and preview
  void draw_editor_screen() override;
  void edit_pattern() override;
  void encode_tile();
  void show_preview();

  // Painting with the pointer (pointer_painting.cpp): what a pointer event does on the editor
  // screen, worked out when it comes, and carried out once the cursor box is erased.
  struct PointerAction {
    bool choose_brush = false;  // a legend letter was clicked: brush_colour becomes colour
    bool pick = false;          // the middle button on cells[0]: its colour becomes the brush
    int colour = 0;             // the brush's colour, or the colour of the cells to paint
    bool starts_stroke = false;           // cells[0] is a press's cell
    std::vector<editor::GridCell> cells;  // to paint, in this order
    bool preview = false;                 // the stroke ended: show the pattern
    bool acts() const { return choose_brush || pick || !cells.empty() || preview; }
  };
  PointerAction plan_pointer(editor::PointerStrokes& strokes, const vx::Pointer& pointer) const;
  // Carries the action out, through the workshop for the history and mirrored drawing (the
  // editing loop then puts its cursor on the last cell painted or picked).
  void act_on_pointer(const PointerAction& action, editor::Workshop& workshop);

  // The workshop's keys (workshop.cpp): what the workshop asks of this editor.
  editor::Workshop::Hooks workshop_hooks();
  // The cells that differ from before drawn anew, then the tile encoded and previewed.
  void show_changed_grid(const editor::PatternGrid& before);
  // A colour picked from the grid becomes the brush (its box moves with it once shown).
  void pick_brush(int colour);
  // The thin box around the brush's letter in the legend, in a colour (0 erases it).
  void draw_brush_box(int colour);

  // Code screen and save. offered_file_name: what the save question's file-name entry starts
  // with (the opened file's name, in the cycle of a file that held nothing but the pattern's
  // lines; else empty).
  void show_code_screen(const std::string& offered_file_name) override;

  // A pattern opened from the file the argument names: on the grid and in the preview.
  void show_opened_pattern(const std::string& opened_tile) override;
  // Rows the height prompt allows: 14 in mode 7, 16 in the others.
  int most_rows() const { return screen_mode > 7 ? 16 : 14; }

  vx::Machine& m_;
  const std::string pattern_file_;

  // Module-level state, shared by the steps of a pattern cycle.
  int screen_mode = 9;
  int row_count = 1;
  editor::PatternGrid pattern_grid;  // 8 columns, row_count rows, drawn by the editor screen
  std::string tile;                  // the tile string, as the preview last showed it
  // The pointer's brush: the colour of the last colour key typed, until a legend letter is
  // clicked; from then on the clicked letter's colour, shown by a box around the letter.
  int brush_colour = 7;
  bool brush_chosen = false;
};

}  // namespace tile16
