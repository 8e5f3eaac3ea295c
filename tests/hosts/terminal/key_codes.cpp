// A program for the terminal tests: it polls the keyboard the way the editors do (poll_key, a
// few milliseconds at a time) and writes each key it gets as its codes ("27" for Esc, "0:72"
// for Up) on the text screen, so that a test reads from the terminal what the program received.
// The key q ends it.
#include <string>

#include "services/hosts/program.h"

int main(int argc, char** argv) {
  return vx::run_program("KEYCODES", argc, argv, [](vx::Machine& machine) {
    machine.put_line("keys:");
    for (;;) {
      const std::string key = machine.poll_key();
      if (key.empty()) continue;
      if (key == "q") machine.end_program();
      std::string codes = std::to_string(static_cast<unsigned char>(key[0]));
      if (key.size() > 1) codes += ":" + std::to_string(static_cast<unsigned char>(key[1]));
      machine.put_text(codes + " ");
    }
  });
}
