// TILE16, the EGA/VGA tile-pattern editor: its module-level state and one member function per
// screen or step of a pattern cycle.
#pragma once

#include <string>
#include <vector>

#include "machine.h"

namespace tile16 {

class Tile16 {
 public:
  explicit Tile16(vx::Machine& machine) : m_(machine) {}
  // The whole program: start, the pattern cycles, the end. Never returns normally.
  void run();

  // Program frame
  void report_failure();
  void draw_title_bar();
  [[noreturn]] void show_usage();

  // Pattern grid, colour keys and height prompt
  void ask_row_count();
  int cell_index(int edit_row, int edit_column) const;
  void apply_colour_key(int index, const std::string& key);

  // Editor screen, editing loop, tile encoding and preview
  void draw_editor_screen();
  void edit_pattern();
  void encode_tile();
  void show_preview();

  // Code screen and save
  void show_code_screen(std::string& answer);

  // Module-level state, shared by the steps of a pattern cycle.
  int screen_mode = 9;
  int row_count = 1;
  int cell_count = 8;
  std::vector<std::string> pattern_grid;  // indexed from 1; entry 0 unused
  std::string tile;                       // the tile string
  float current_colour = 15;
  std::string answer;

 private:
  vx::Machine& m_;
};

}  // namespace tile16
