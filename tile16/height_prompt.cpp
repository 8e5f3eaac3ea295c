// The height prompt that opens every pattern cycle.
#include "tile16/tile16.h"

namespace tile16 {

void Tile16::ask_row_count() {
  const int limit = most_rows();
  m_.set_colors(14, 0);
  m_.put_line("");
  m_.put_text("Enter pattern size (1 -");
  m_.put_number(limit);
  m_.put_text("rows):");
  // The entry stands one blank column after the colon.
  const int row = m_.cursor_row();
  const int column = m_.cursor_column() + 1;
  m_.set_colors(11, 0);
  do {
    // An answer out of range gets no message: its field is blanked and asked for again.
    m_.move_cursor(row, column);
    m_.put_text("    ");
    m_.move_cursor(row, column);
    row_count = m_.input_integer();
  } while (row_count < 1 || row_count > limit);
}

}  // namespace tile16
