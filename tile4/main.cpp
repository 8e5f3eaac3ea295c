#include "program.h"
#include "tile4.h"

int main(int argc, char** argv) {
  return vx::run_program("TILE4", argc, argv, [](vx::Machine& machine) {
    tile4::Tile4 editor(machine);
    editor.run();
  });
}
