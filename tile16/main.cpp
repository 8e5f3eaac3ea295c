/*
 * Settles a version request first; otherwise runs the editor on the machine that run_program hands
 * to the callback.
 */
#include "command_line.h"
#include "program.h"
#include "tile16.h"

int main(int argc, char** argv) {
  if (editor::asks_for_version(argc, argv)) return editor::print_version("tile16");
  return vx::run_program("TILE16", editor::without_help_option(argc, argv), argv,
                         [](vx::Machine& machine) {
                           tile16::Tile16 editor(machine);
                           editor.run();
                         });
}
