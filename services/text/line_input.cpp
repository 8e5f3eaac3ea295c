// Line input with its editing keys, and the reading of numbers and texts from it.
#include <algorithm>

#include "keys.h"
#include "machine.h"
#include "text/number.h"

namespace vx {
namespace {

constexpr size_t kLongestEntry = 255;

}  // namespace

std::string Machine::read_entry() {
  if (column_ > columns()) new_line();
  int start_row = row_;
  int start_column = column_;
  std::string entry;
  size_t pos = 0;
  size_t shown = 0;  // characters of the entry now on the screen
  bool insert = false;

  // Row and column of entry position i, scrolling the window when the entry runs past it.
  auto place = [&](size_t i) {
    int offset = start_column - 1 + static_cast<int>(i);
    int row = start_row + offset / columns();
    while (row > window_bottom_ && start_row > window_top_) {
      scroll_window();
      --start_row;
      --row;
    }
    row_ = std::min(row, window_bottom_);
    column_ = offset % columns() + 1;
  };
  auto redraw = [&] {
    for (size_t i = 0; i < std::max(entry.size(), shown); ++i) {
      place(i);
      write_cell(row_, column_, i < entry.size() ? static_cast<uint8_t>(entry[i]) : ' ');
    }
    shown = entry.size();
    place(pos);
    touch();
  };

  screen_.cursor_visible = true;
  touch();
  for (;;) {
    Key key = next_key_blocking();
    if (key.extended()) {
      switch (key.scan) {
        case scan::left:
          pos = pos > 0 ? pos - 1 : 0;
          break;
        case scan::right:
          pos = std::min(pos + 1, entry.size());
          break;
        case scan::home:
          pos = 0;
          break;
        case scan::end:
          pos = entry.size();
          break;
        case scan::ins:
          insert = !insert;
          break;
        case scan::del:
          if (pos < entry.size()) entry.erase(pos, 1);
          break;
        default:
          break;
      }
    } else if (key.ch == key::enter) {
      place(entry.size());
      screen_.cursor_visible = false;
      new_line();
      return entry;
    } else if (key.ch == key::ctrl_c) {
      place(entry.size());
      screen_.cursor_visible = false;
      break_program();
    } else if (key.ch == key::backspace) {
      if (pos > 0) entry.erase(--pos, 1);
    } else if (key.ch == key::esc) {
      entry.clear();
      pos = 0;
    } else if (key.ch >= key::space) {
      if (pos < entry.size() && !insert) {
        entry[pos++] = static_cast<char>(key.ch);
      } else if (entry.size() < kLongestEntry) {
        entry.insert(entry.begin() + static_cast<long>(pos++), static_cast<char>(key.ch));
      }
    }
    redraw();
  }
}

void Machine::redo_from_start(bool overflow) {
  new_line();
  if (overflow) {
    put_text("Overflow");
    new_line();
  }
  put_text("Redo from start");
  new_line();
}

int16_t Machine::input_integer() {
  for (;;) {
    std::string entry = read_entry();
    std::optional<double> number = parse_whole_number(entry);
    if (!number) {
      redo_from_start(false);
      continue;
    }
    std::optional<int> value = to_integer16(*number);
    if (!value) {
      redo_from_start(true);
      continue;
    }
    return static_cast<int16_t>(*value);
  }
}

std::string Machine::input_text() {
  for (;;) {
    std::string entry = read_entry();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0;
    while (first < entry.size() && blank(entry[first])) ++first;
    size_t last = entry.size();
    while (last > first && blank(entry[last - 1])) --last;
    std::string_view text(entry.data() + first, last - first);
    if (!text.empty() && text.front() == '"') {
      size_t close = text.find('"', 1);
      if (close == std::string_view::npos) return std::string(text.substr(1));
      if (close + 1 == text.size()) return std::string(text.substr(1, close - 1));
      // Only blanks may follow the closing quote, and those were trimmed.
      redo_from_start(false);
      continue;
    }
    if (text.find(',') != std::string_view::npos) {
      redo_from_start(false);
      continue;
    }
    return std::string(text);
  }
}

void Machine::break_program() {
  put_text("*Break*");
  finish_with_keypress();
}

}  // namespace vx
