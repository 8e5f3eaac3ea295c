#include "editor/command_line.h"
#include "services/hosts/program.h"
#include "tile4/tile4.h"

int main(int argc, char** argv) {
  if (editor::asks_for_version(argc, argv)) return editor::print_version("tile4");
  const int arguments = editor::without_help_option(argc, argv);
  const std::string typed_argument = vx::typed_command_tail(arguments, argv);
  return vx::run_program("TILE4", arguments, argv, [&typed_argument](vx::Machine& machine) {
    tile4::Tile4 editor(machine, typed_argument);
    editor.run();
  });
}
