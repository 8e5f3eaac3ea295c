// Line input: an entry typed and edited at the cursor, read as a number or a text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/text/keyboard.h"
#include "services/text/output.h"
#include "services/text/presenter.h"

namespace vx {

class LineInput {
 public:
  LineInput(TextOutput& text, Keyboard& keys, Presenter& presenter)
      : text_(text), keys_(keys), presenter_(presenter) {}

  // Each reads entries until one is valid, with "Redo from start" after each that is not.
  // nullopt: Ctrl+C broke off the entry.
  std::optional<int16_t> input_integer();
  // preset: the text the first entry starts with, the cursor after it, editable as if typed.
  std::optional<std::string> input_text(std::string_view preset = {});

 private:
  std::optional<std::string> read_entry(std::string_view preset);
  void redo_from_start(bool overflow);

  TextOutput& text_;
  Keyboard& keys_;
  Presenter& presenter_;
};

}  // namespace vx
