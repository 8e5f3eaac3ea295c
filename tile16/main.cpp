#include "editor/editor_main.h"
#include "tile16/command_options.h"
#include "tile16/tile16.h"

int main(int argc, char** argv) {
  return editor::editor_main(tile16::kCommandOptions, "TILE16", argc, argv,
                             [](vx::Machine& machine, const std::string& pattern_file) {
                               tile16::Tile16 editor(machine, pattern_file);
                               editor.run();
                             });
}
