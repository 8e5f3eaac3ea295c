// Reading a whole text file that the user named, without ever writing it.
#pragma once

#include <string>

#include "services/or_error.h"

namespace editor {

// A pattern file is a few lines; a BASIC program a few dozen kilobytes. Anything larger is no
// program, and is refused rather than read into memory.
inline constexpr size_t kLargestTextFile = 1 << 20;

// Reads the regular file of that name, opened for reading only. Folders, devices and pipes are
// refused (reading one could wait for ever or never end), and so is a file above
// kLargestTextFile. The text, or what is wrong as the rest of a line "NAME: error".
vx::OrWhyNot<std::string> read_text_file(const std::string& name);

// Reads standard input to its end, whatever it is (a pipe, a file, a terminal), held to the
// same limit.
vx::OrWhyNot<std::string> read_standard_input();

}  // namespace editor
