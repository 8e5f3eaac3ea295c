// The rows of a text screen as UTF-8 lines, as a DOS screen stays after a program ends.
#pragma once

#include <string>

#include "services/frame.h"

namespace vx {

// One line a row, trailing blanks trimmed, trailing empty rows dropped.
std::string text_rows_utf8(const Frame& frame);

}  // namespace vx
