#include "program.h"
#include "tile16.h"

int main(int argc, char** argv) {
  return vx::run_program("TILE16", argc, argv, [](vx::Machine& machine) {
    tile16::Tile16 editor(machine);
    editor.run();
  });
}
