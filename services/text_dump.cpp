#include "services/text_dump.h"

#include "pc/code_page.h"

namespace vx {

std::string text_rows_utf8(const Frame& frame) {
  std::string out;
  std::string pending_empty;
  for (int row = 1; row <= frame.rows; ++row) {
    int last = frame.columns;
    while (last > 0) {
      uint8_t ch = frame.cell(row, last).ch;
      if (ch != ' ' && ch != 0 && ch != 255) break;
      --last;
    }
    if (last == 0) {
      // Held back until a row with text follows, so empty rows between texts survive.
      pending_empty += '\n';
      continue;
    }
    out += pending_empty;
    pending_empty.clear();
    for (int column = 1; column <= last; ++column)
      append_cp437_utf8(out, frame.cell(row, column).ch);
    out += '\n';
  }
  return out;
}

}  // namespace vx
