// Line input with its editing keys, and the reading of numbers and texts from it.
#include "services/text/line_input.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "services/text/line_editor.h"
#include "services/text/number.h"

namespace vx {
namespace {

// The entry on the screen: it starts at the cursor, runs on over the rows below and scrolls the
// text window up when it runs past the bottom.
class EntryOnScreen {
 public:
  explicit EntryOnScreen(TextOutput& text)
      : text_(text), start_row_(text.cursor_row()), start_column_(text.column()) {}

  // Puts the cursor at position i of the entry.
  void place(size_t i) {
    int columns = text_.columns();
    int offset = start_column_ - 1 + static_cast<int>(i);
    int row = start_row_ + offset / columns;
    while (row > text_.window_bottom() && start_row_ > text_.window_top()) {
      text_.scroll_window();
      --start_row_;
      --row;
    }
    text_.place_cursor(std::min(row, text_.window_bottom()), offset % columns + 1);
  }

  // Writes the entry, blanks what a longer one left, and puts the cursor at its position.
  void show(const LineEditor& editor) {
    const std::string& entry = editor.entry;
    for (size_t i = 0; i < std::max(entry.size(), shown_); ++i) {
      place(i);
      text_.write_cell(text_.cursor_row(), text_.column(),
                       i < entry.size() ? static_cast<uint8_t>(entry[i]) : ' ');
    }
    shown_ = entry.size();
    place(editor.position);
    text_.touch();
  }

 private:
  TextOutput& text_;
  int start_row_;
  int start_column_;
  size_t shown_ = 0;  // characters of the entry now on the screen
};

}  // namespace

std::optional<std::string> LineInput::read_entry(std::string_view preset) {
  if (text_.column() > text_.columns()) text_.new_line();
  EntryOnScreen on_screen(text_);
  LineEditor editor;
  editor.entry = std::string(preset.substr(0, LineEditor::kLongestEntry));
  editor.position = editor.entry.size();
  text_.show_cursor();
  // A preset entry stands as if typed, the cursor after it.
  if (!editor.entry.empty()) on_screen.show(editor);
  for (;;) {
    // The entry as it stands, shown before each key is waited for.
    presenter_.present_if_changed();
    LineEditor::Step step = editor.apply(keys_.next_key());
    if (step == LineEditor::Step::edited) {
      on_screen.show(editor);
      continue;
    }
    on_screen.place(editor.entry.size());
    text_.hide_cursor();
    if (step == LineEditor::Step::broken) return std::nullopt;
    text_.new_line();
    return std::move(editor.entry);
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
    std::optional<std::string> entry = read_entry({});
    if (!entry) return std::nullopt;
    std::optional<DecimalNumber> number = parse_whole_number(*entry);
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

std::optional<std::string> LineInput::input_text(std::string_view preset) {
  for (;;) {
    std::optional<std::string> entry = read_entry(preset);
    if (!entry) return std::nullopt;
    preset = {};  // after "Redo from start" the entry starts empty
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
