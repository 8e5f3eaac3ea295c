// The one-key questions of TILE16 ("Would you like to save ...", "New pattern? ").
#pragma once

#include <string>
#include <string_view>

#include "services/machine.h"

namespace tile16 {

// Writes the question in colour 14 after an empty line, takes one key, echoes it in colour 11
// in upper case and ends the line. Returns the key in upper case.
std::string ask_one_key(vx::Machine& machine, std::string_view question);

}  // namespace tile16
