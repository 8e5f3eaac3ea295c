// The editors' command line on arbitrary arguments, and what an export or check makes of an
// arbitrary file: every refusal is one line naming the program, every request one that the
// options allow, and a DOS command line is the arguments as given. The page's form of the same
// arguments (one a line, the code screen's pattern as the file) is refused as they are.
//
// Input: a first byte choosing TILE16 or TILE4, then the arguments, each ended by a byte 0;
// what follows the last byte 0 is the pattern file's text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command_line.h"
#include "editor/page_export.h"
#include "editor/pattern_command.h"
#include "tile16/command_options.h"
#include "tile4/command_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const editor::ProgramOptions& program =
      data[0] & 1 ? tile4::kCommandOptions : tile16::kCommandOptions;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string_view> arguments;
  for (size_t end; (end = rest.find('\0')) != std::string_view::npos && arguments.size() < 32;) {
    arguments.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  const std::string file_text(rest);

  const editor::CommandLine line = editor::read_command_line(program, arguments);
  using Action = editor::CommandLine::Action;
  const std::string name(program.name);

  // The page sends its options one a line, and the code screen's pattern stands for the file
  // "-": a refusal of those arguments is the page's refusal, word for word.
  if (std::none_of(arguments.begin(), arguments.end(), [](std::string_view a) {
        return a.empty() || a.find('\n') != std::string_view::npos;
      })) {
    std::string lines;
    for (std::string_view a : arguments) lines.append(a).append("\n");
    std::vector<std::string_view> with_file = arguments;
    with_file.push_back("-");
    const editor::CommandLine read = editor::read_command_line(program, with_file);
    if (read.action == Action::refused) {
      const editor::PatternOutput page = editor::code_screen_output(program, lines, file_text);
      if (page.status != 2 || page.error != read.error) std::abort();
    }
  }
  switch (line.action) {
    case Action::refused:
      if (!line.error.starts_with(name + ": ") || !line.error.ends_with("(see " + name + " --help)") ||
          line.error.find('\n') != std::string::npos)
        std::abort();
      return 0;
    case Action::help:
    case Action::version:
      return 0;
    case Action::run: {
      const size_t skipped = !arguments.empty() && arguments[0] == "--" ? 1 : 0;
      if (line.dos_arguments.size() != arguments.size() - skipped) std::abort();
      for (size_t i = 0; i < line.dos_arguments.size(); ++i)
        if (line.dos_arguments[i] != arguments[i + skipped]) std::abort();
      return 0;
    }
    case Action::pattern:
      break;
  }
  const editor::PatternRequest& r = line.request;
  if (std::none_of(program.modes.begin(), program.modes.end(),
                   [&](const editor::ModeChoice& m) { return m.mode == r.mode; }))
    std::abort();
  if (!editor::is_string_variable(r.variable) || r.scale < 1 || r.scale > 64 ||
      r.tiles_across < 1 || r.tiles_across > 64 || r.tiles_down < 1 || r.tiles_down > 64 ||
      (r.first_number && (*r.first_number > editor::kLastLineNumber || r.number_step < 1)))
    std::abort();
  // PNG files are left out: each would load libpng.
  if (!r.check && r.format == editor::ExportFormat::png) return 0;
  const editor::PatternOutput output = editor::pattern_output(program, r, &file_text);
  if (output.error.empty() == (output.status != 0)) std::abort();
  if (!output.error.empty() &&
      (!output.error.starts_with(name + ": ") || output.error.find('\n') != std::string::npos))
    std::abort();
  return 0;
}
