// The two options that every Linux program answers, before the PC's screen comes up: --version
// names the program and the package's version, --help shows the usage screen as a start
// without an argument does. They count only as the one argument; every other argument keeps
// its meaning (--helpful is the word it is, and gives the editor its default mode).
#pragma once

namespace editor {

// Whether the command line is just `--version`.
bool asks_for_version(int argc, char** argv);
// Writes "NAME VERSION" and a line end to standard output; the exit status.
int print_version(const char* name);
// The argument count the program runs with: 1 (no argument) for just `--help`, else argc.
int without_help_option(int argc, char** argv);

}  // namespace editor
