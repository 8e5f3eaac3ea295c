// The entry of a program on the virtual PC: picks the host, runs the program, ends the run.
#pragma once

#include <functional>
#include <string>

#include "services/machine.h"

namespace vx {

// The command line as DOS hands it over: the arguments joined by blanks, leading blanks
// removed, a..z upper-cased, trailing blanks kept.
std::string command_tail(int argc, char** argv);
// The same as typed, a..z left as they are: a file name in it keeps its case.
std::string typed_command_tail(int argc, char** argv);

// Runs body on a machine shown by the selected host; returns the exit status. Writes the
// snapshot that VEXTRA_SNAPSHOT asks for at the end of the run.
int run_program(const std::string& program_name, int argc, char** argv,
                const std::function<void(Machine&)>& body);

}  // namespace vx
