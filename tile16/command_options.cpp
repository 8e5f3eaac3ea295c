#include "tile16/command_options.h"

#include <array>

namespace tile16 {
namespace {

// Mode 7 has room for 14 rows on its grid, the others for 16.
constexpr std::array<editor::ModeChoice, 3> kModes = {{{7, 14}, {8, 16}, {9, 16}}};

// What --help prints of this editor (editor::usage_text adds what both share): the synopsis
// and arguments, before the options, and the keys, after them.
constexpr const char* kUsage = R"(Usage: tile16 [MODE [FILE]]
       tile16 --export FORMAT [--mode 7|8|9] [--name VAR$] [--numbers START[,STEP]] [--hex]
              [--scale N] [--tiled COLUMNSxROWS] [--aspect] FILE
       tile16 --check [--mode 7|8|9] FILE
       tile16 --help | --version

Paint a fill pattern for BASIC's PAINT in the EGA/VGA screen modes, pixel by pixel, see it
tiled, and get the BASIC lines that build it as a tile string in PATTERN$.

  MODE     7 (320 x 200), 8 (640 x 200) or 9 (640 x 350), 16 colours; 11 and 12 run as 9,
           any other argument as 9. Without MODE the PC's usage screen is shown.
  FILE     a pattern to edit again: a file the editor saved, or a program holding the
           lines (any string variable, numbered or not, decimal or &H numbers).

Exports and the check show no screen; they write to standard output, and FILE - reads
standard input. --mode gives the pattern's mode (default 9).)";

constexpr const char* kKeys = R"(Keys of the editor: arrows move the cursor box; b l g c r m y w paint colours 0 to 7 and
B L G C R M Y W colours 8 to 15; Enter shows the pattern tiled; Esc shows its code and
offers to save it. Backspace (Ctrl+Z in the window and the web page) undoes, Ctrl+Y redoes;
Ctrl+arrows roll the pattern; F2 flips it left to right, F3 top to bottom, F4 rotates it,
F5 inverts it; F6 mirrors drawing; F7 fills the grid with the brush, F8 picks the colour
under the cursor; F1 lists the keys. Mouse: left click on a legend letter chooses the
brush; left button paints with it, right button in black, middle button picks.
)";

}  // namespace

const editor::ProgramOptions kCommandOptions{"tile16", kModes, 9, false, kUsage, kKeys};

}  // namespace tile16
