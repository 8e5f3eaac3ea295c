// An export or a check of a pattern file from the command line: no screen, the result on
// standard output, and one line on standard error when something is wrong.
#pragma once

#include <optional>
#include <string>

#include "editor/command_line.h"
#include "editor/pattern_picture.h"

namespace editor {

// What the request gives: the bytes for standard output, or the line for standard error and
// the exit status (1 for a file that cannot be read or holds no pattern of the mode, or a
// pattern that the format cannot express; 2 for options that do not fit the pattern).
struct PatternOutput {
  std::string bytes;
  std::string error;
  int status = 0;
  // png in a build without a PNG writer (the page's): the picture, beside the error that says
  // so, for the caller to encode.
  std::optional<Picture> picture = std::nullopt;
};

// file_text: the file's text when already read (a test, the page); else the request's file is
// read here ("-" standard input).
PatternOutput pattern_output(const ProgramOptions& program, const PatternRequest& request,
                             const std::string* file_text = nullptr);

// The DATA lines of a tile and the lines that read them into the variable, numbered as asked.
std::vector<std::string> data_lines(const std::string& tile, const PatternRequest& request);

}  // namespace editor
