// The steps of a pattern cycle that are still to come; each keeps the state consistent.
#include "tile16.h"

namespace tile16 {

void Tile16::ask_row_count() { row_count = 1; }
int Tile16::cell_index(int edit_row, int edit_column) const { return edit_row * 8 - edit_column; }
void Tile16::apply_colour_key(int, const std::string&) {}
void Tile16::draw_editor_screen() {}
void Tile16::edit_pattern() {}
void Tile16::encode_tile() {}
void Tile16::show_preview() {}
void Tile16::show_code_screen(std::string&) {}

}  // namespace tile16
