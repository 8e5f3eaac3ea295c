// A program for the window tests: a one-pixel checker over the whole graphics screen of the
// mode named by its argument (1, 2, 7, 8 or 9), every other pixel lit in the mode's brightest
// colour, until the key q.
#include <string>

#include "services/hosts/program.h"

int main(int argc, char** argv) {
  return vx::run_program("CHECKER", argc, argv, [](vx::Machine& machine) {
    const int mode = std::stoi(machine.command_argument());
    machine.set_screen_mode(mode);
    const int width = mode == 1 || mode == 7 ? 320 : 640;
    const int height = mode == 9 ? 350 : 200;
    const int colour = mode == 2 ? 1 : mode == 1 ? 3 : 15;
    for (int y = 0; y < height; ++y)
      for (int x = y % 2; x < width; x += 2) machine.draw_line(x, y, x, y, colour);
    while (machine.wait_key() != "q") {
    }
  });
}
