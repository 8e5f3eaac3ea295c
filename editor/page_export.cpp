#include "editor/page_export.h"

#include <vector>

namespace editor {

PatternOutput code_screen_output(const ProgramOptions& program, std::string_view arguments,
                                 const std::string& code) {
  std::vector<std::string_view> words;
  // One a line when there is a line end (so that a value can hold a blank), else by blanks.
  const char separator = arguments.find('\n') != std::string_view::npos ? '\n' : ' ';
  for (size_t at = 0; at < arguments.size();) {
    const size_t end = std::min(arguments.find(separator, at), arguments.size());
    if (end > at) words.push_back(arguments.substr(at, end - at));
    at = end + 1;
  }
  words.push_back("-");
  const CommandLine line = read_command_line(program, words);
  const std::string name(program.name);
  if (line.action == CommandLine::Action::refused) return {{}, line.error, 2};
  if (line.action != CommandLine::Action::pattern)
    return {{}, name + ": only --export and --check go with the code screen", 2};
  if (code.empty()) return {{}, name + ": no code on the screen", 1};
  PatternRequest request = line.request;
  request.file = "the code screen";  // what a message names
  return pattern_output(program, request, &code);
}

}  // namespace editor
