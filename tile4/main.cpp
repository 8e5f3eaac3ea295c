#include "command_line.h"
#include "program.h"
#include "tile4.h"

int main(int argc, char** argv) {
  if (editor::asks_for_version(argc, argv)) return editor::print_version("tile4");
  return vx::run_program("TILE4", editor::without_help_option(argc, argv), argv,
                         [](vx::Machine& machine) {
                           tile4::Tile4 editor(machine);
                           editor.run();
                         });
}
