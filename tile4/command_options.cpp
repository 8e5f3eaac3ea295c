#include "tile4/command_options.h"

#include <array>

namespace tile4 {
namespace {

// Mode 1 has room for 10 rows on its grid, mode 2 for 16.
constexpr std::array<editor::ModeChoice, 2> kModes = {{{1, 10}, {2, 16}}};

// What --help prints of this editor (editor::usage_text adds what both share): the synopsis
// and arguments, before the options, and the keys, after them.
constexpr const char* kUsage = R"(Usage: tile4 [MODE [FILE]]
       tile4 --export FORMAT [--mode 1|2] [--palette 0|1] [--name VAR$]
             [--numbers START[,STEP]] [--hex] [--scale N] [--tiled COLUMNSxROWS] [--aspect] FILE
       tile4 --check [--mode 1|2] [--palette 0|1] FILE
       tile4 --help | --version

Paint a fill pattern for BASIC's PAINT in the CGA screen modes, pixel by pixel, see it
tiled, and get the BASIC line that builds it as a tile string in PATTERN$.

  MODE     1 (320 x 200, four colours, two palettes, patterns 4 pixels wide) or
           2 (640 x 200, two colours); any other argument gives 2. Without MODE the PC's
           usage screen is shown.
  FILE     a pattern to edit again: a file the editor saved, or a program holding the
           lines (any string variable, numbered or not, decimal or &H numbers).

Exports and the check show no screen; they write to standard output, and FILE - reads
standard input. --mode gives the pattern's mode (default 2), --palette mode 1's palette
(default 1), in which the picture and the check's colour names are.)";

constexpr const char* kKeys = R"(Keys of the editor: arrows move the cursor box; Space gives the cell the next colour of
the cycle; Enter shows the pattern tiled; Esc shows its code and offers to save it.
Backspace (Ctrl+Z in the window and the web page) undoes, Ctrl+Y redoes; Ctrl+arrows roll
the pattern; F2 flips it left to right, F3 top to bottom, F4 rotates it, F5 inverts it;
F6 mirrors drawing; F7 fills the grid with the colour under the cursor, F8 picks that
colour; F1 lists the keys. Mouse: left button steps a cell to the next colour, right button
gives colour 0, middle button picks.
)";

}  // namespace

const editor::ProgramOptions kCommandOptions{"tile4", kModes, 2, true, kUsage, kKeys};

}  // namespace tile4
