#include "editor/editor_main.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "editor/file_argument.h"
#include "editor/pattern_command.h"
#include "services/hosts/program.h"
#ifdef __EMSCRIPTEN__
#include "editor/page_entry.h"
#endif

namespace editor {
namespace {

// Writes all of it; the exit status (1 when standard output cannot take it).
int write_out(std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

int write_error(const std::string& line, int status) {
  std::fputs((line + "\n").c_str(), stderr);
  return status;
}

}  // namespace

int editor_main(const ProgramOptions& program, const std::string& title, int argc, char** argv,
                const std::function<void(vx::Machine&, const std::string&)>& run_editor) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  CommandLine line = read_command_line(program, arguments);
#ifdef __EMSCRIPTEN__
  // The page's argument is the DOS one, typed as after the program's name at the DOS prompt;
  // it has no terminal for a usage text, and its own panels for the exports. It keeps what it
  // always did: --help alone shows the usage screen, --version names the version.
  if (arguments.size() != 1 || arguments[0] != "--version") {
    const bool help_alone = arguments.size() == 1 && arguments[0] == "--help";
    line = CommandLine{};
    if (!help_alone)
      for (const std::string_view argument : arguments) line.dos_arguments.emplace_back(argument);
  }
#endif
  switch (line.action) {
    case CommandLine::Action::help:
      return write_out(usage_text(program));
    case CommandLine::Action::version:
      return write_out(std::string(program.name) + " " + VEXTRA_VERSION + "\n");
    case CommandLine::Action::refused:
      return write_error(line.error, 2);
    case CommandLine::Action::pattern: {
      const PatternOutput output = pattern_output(program, line.request);
      if (!output.error.empty()) return write_error(output.error, output.status);
      const int status = write_out(output.bytes);
      if (status != 0)
        std::fputs((std::string(argv[0]) + ": cannot write to standard output\n").c_str(), stderr);
      return status;
    }
    case CommandLine::Action::run:
      break;
  }
  // The DOS command line: the program's name and the arguments it is made of.
  std::vector<char*> dos_argv{argv[0]};
  for (std::string& argument : line.dos_arguments) dos_argv.push_back(argument.data());
  dos_argv.push_back(nullptr);
  const int dos_argc = static_cast<int>(dos_argv.size()) - 1;
  const std::string pattern_file = pattern_file_name(
      dos_argc, dos_argv.data(), vx::typed_command_tail(dos_argc, dos_argv.data()));
  return vx::run_program(title, dos_argc, dos_argv.data(), [&](vx::Machine& machine) {
#ifdef __EMSCRIPTEN__
    const PageExports serving(program, machine);
#endif
    run_editor(machine, pattern_file);
  });
}

}  // namespace editor
