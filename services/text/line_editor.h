// The entry of a line being typed, without a screen: its text, the cursor's position in it and
// the insert mode, and what each key does to them.
#pragma once

#include <cstddef>
#include <string>

#include "services/host.h"

namespace vx {

struct LineEditor {
  // What a key did: changed the entry (or left it as it was), ended it (Enter), or broke it off
  // (Ctrl+C).
  enum class Step { edited, entered, broken };
  static constexpr size_t kLongestEntry = 255;

  // Left, Right, Home and End move the position; Ins switches insert mode; Del and Backspace
  // delete a character; Esc erases the entry; a character of 32 or more is typed over the one at
  // the position (inserted in insert mode, or at the end), while the entry has room. Other keys
  // change nothing.
  Step apply(Key key);

  std::string entry;
  size_t position = 0;
  bool insert = false;
};

}  // namespace vx
