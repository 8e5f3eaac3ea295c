#include "editor/editor_main.h"
#include "tile4/command_options.h"
#include "tile4/tile4.h"

int main(int argc, char** argv) {
  return editor::editor_main(tile4::kCommandOptions, "TILE4", argc, argv,
                             [](vx::Machine& machine, const std::string& pattern_file) {
                               tile4::Tile4 editor(machine, pattern_file);
                               editor.run();
                             });
}
