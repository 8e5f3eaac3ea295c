// A program for the window tests: it writes the code of every character that wait_key returns
// on its text screen, so the final screen, which the window host writes to standard output when
// it closes, lists the keys as the program saw them. F9 (0, 67) ends it with status 0, F8
// (0, 66) with status 3; F7 (0, 65) beeps. With the argument beep it beeps first.
#include <cstdint>
#include <string>

#include "pc/keys.h"
#include "services/hosts/program.h"
#include "services/run_end.h"

int main(int argc, char** argv) {
  return vx::run_program("KEYECHO", argc, argv, [](vx::Machine& machine) {
    if (machine.command_argument() == "BEEP") machine.beep();
    bool scan_next = false;
    for (;;) {
      const uint8_t code = static_cast<uint8_t>(machine.wait_key()[0]);
      machine.put_number(code);
      if (scan_next && code == vx::scan::f9) machine.end_program();
      if (scan_next && code == vx::scan::f8) throw vx::ProgramEnd{3};
      if (scan_next && code == vx::scan::f7) machine.beep();
      scan_next = !scan_next && code == 0;
    }
  });
}
