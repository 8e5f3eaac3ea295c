#include "editor/editor_main.h"
#include "tile16/command_options.h"
#include "tile16/tile16.h"

int main(int argc, char** argv) {
  return editor::editor_main(tile16::kCommandOptions, "TILE16", argc, argv,
                             [](vx::Machine& machine, const std::string& typed_argument) {
                               tile16::Tile16 editor(machine, typed_argument);
                               editor.run();
                             });
}
