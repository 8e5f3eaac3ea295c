#include "tile16/command_options.h"

#include <array>

namespace tile16 {
namespace {

// Mode 7 has room for 14 rows on its grid, the others for 16.
constexpr std::array<editor::ModeChoice, 3> kModes = {{{7, 14}, {8, 16}, {9, 16}}};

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
standard input. --mode gives the pattern's mode (default 9).
  --export basic      the editor's own lines, byte for byte the saved file
  --export data       the bytes as DATA lines, then the lines that READ them
  --export freebasic  FreeBASIC's 8 x 8 PAINT pattern as Chr(...) terms (patterns of 1, 2,
                      4 or 8 rows, or that repeat within 8)
  --export png        the tile as a PNG picture in the mode's colours
  --name VAR$         the variable (basic, data): a letter, then letters, digits and dots,
                      ending in $ (default PATTERN$)
  --numbers START[,STEP]  numbered lines from START, STEP apart (default 10), for MERGE
  --hex               CHR$(&HFF) in place of CHR$(255) (basic, data)
  --scale N           each PC pixel as N x N picture pixels (png; default 8)
  --tiled COLUMNSxROWS  the tile repeated, say 8x4 (png)
  --aspect            PC pixels as the mode's 4:3 display shows them, in whole pixels (png)
  --check             paints a box of each border colour holding each area colour with
                      the package's own PAINT, and lists where the fill stops early or
                      leaves holes, with the background string that fixes it

Keys of the editor: arrows move the cursor box; b l g c r m y w paint colours 0 to 7 and
B L G C R M Y W colours 8 to 15; Enter shows the pattern tiled; Esc shows its code and
offers to save it. Backspace (Ctrl+Z in the window and the web page) undoes, Ctrl+Y redoes;
Ctrl+arrows roll the pattern; F2 flips it left to right, F3 top to bottom, F4 rotates it,
F5 inverts it; F6 mirrors drawing; F7 fills the grid with the brush, F8 picks the colour
under the cursor; F1 lists the keys. Mouse: left click on a legend letter chooses the
brush; left button paints with it, right button in black, middle button picks.

Where the screen appears (VEXTRA_DISPLAY): window (an SDL2 window, when a display is
reachable), terminal (when standard input is a terminal), headless (when it is not: keys are
the bytes of standard input, the final text screen goes to standard output, and
VEXTRA_SNAPSHOT=PREFIX writes PREFIX.json and PREFIX.png).

Exit status: 0 done; 1 a file that cannot be read or saved, one holding no pattern of the
mode, or a pattern the export format cannot express; 2 a bad option, or the keys of a
headless run ended.

The manual: man tile16. Questions and answers: askdoc. An example program and the
changelog: share/doc/vextra-utilities under the installation's prefix (/usr/share/doc for
the Debian package).
)";

}  // namespace

const editor::ProgramOptions kCommandOptions{"tile16", kModes, 9, false, kUsage};

}  // namespace tile16
