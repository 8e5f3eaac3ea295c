// Line input with its editing keys, and the reading of numbers and texts from it.
#include "text/line_input.h"

#include <algorithm>
#include <string_view>

#include "keys.h"
#include "text/number.h"

namespace vx {
namespace {

constexpr size_t kLongestEntry = 255;

}  // namespace

std::optional<std::string> LineInput::read_entry() {
  if (text_.column() > text_.columns()) text_.new_line();
  int start_row = text_.cursor_row();
  int start_column = text_.column();
  std::string entry;
  size_t pos = 0;
  size_t shown = 0;  // characters of the entry now on the screen
  bool insert = false;

  // Row and column of entry position i, scrolling the window when the entry runs past it.
  auto place = [&](size_t i) {
    int columns = text_.columns();
    int offset = start_column - 1 + static_cast<int>(i);
    int row = start_row + offset / columns;
    while (row > text_.window_bottom() && start_row > text_.window_top()) {
      text_.scroll_window();
      --start_row;
      --row;
    }
    text_.place_cursor(std::min(row, text_.window_bottom()), offset % columns + 1);
  };
  auto redraw = [&] {
    for (size_t i = 0; i < std::max(entry.size(), shown); ++i) {
      place(i);
      text_.write_cell(text_.cursor_row(), text_.column(),
                       i < entry.size() ? static_cast<uint8_t>(entry[i]) : ' ');
    }
    shown = entry.size();
    place(pos);
    text_.touch();
  };

  text_.show_cursor();
  for (;;) {
    Key key = keys_.next_key();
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
      text_.hide_cursor();
      text_.new_line();
      return entry;
    } else if (key.ch == key::ctrl_c) {
      place(entry.size());
      text_.hide_cursor();
      return std::nullopt;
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

void LineInput::redo_from_start(bool overflow) {
  text_.new_line();
  if (overflow) {
    text_.put_text("Overflow");
    text_.new_line();
  }
  text_.put_text("Redo from start");
  text_.new_line();
}

std::optional<int16_t> LineInput::input_integer() {
  for (;;) {
    std::optional<std::string> entry = read_entry();
    if (!entry) return std::nullopt;
    std::optional<double> number = parse_whole_number(*entry);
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

std::optional<std::string> LineInput::input_text() {
  for (;;) {
    std::optional<std::string> entry = read_entry();
    if (!entry) return std::nullopt;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0;
    while (first < entry->size() && blank((*entry)[first])) ++first;
    size_t last = entry->size();
    while (last > first && blank((*entry)[last - 1])) --last;
    std::string_view text(entry->data() + first, last - first);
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

}  // namespace vx
