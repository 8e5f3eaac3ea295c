#include "editor/command_line.h"

#include <cstdio>
#include <string_view>

namespace editor {
namespace {

bool only_argument_is(int argc, char** argv, std::string_view option) {
  return argc == 2 && argv[1] == option;
}

}  // namespace

bool asks_for_version(int argc, char** argv) {
  return only_argument_is(argc, argv, "--version");
}

int print_version(const char* name) {
  const bool written = std::printf("%s %s\n", name, VEXTRA_VERSION) > 0;
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

int without_help_option(int argc, char** argv) {
  return only_argument_is(argc, argv, "--help") ? 1 : argc;
}

}  // namespace editor
