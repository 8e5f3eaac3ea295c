#include "tile4/command_options.h"

#include <array>

namespace tile4 {
namespace {

// Mode 1 has room for 10 rows on its grid, mode 2 for 16.
constexpr std::array<editor::ModeChoice, 2> kModes = {{{1, 10}, {2, 16}}};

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
(default 1), in which the picture and the check's colour names are.
  --export basic      the editor's own line, byte for byte the saved file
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

Keys of the editor: arrows move the cursor box; Space gives the cell the next colour of
the cycle; Enter shows the pattern tiled; Esc shows its code and offers to save it.
Backspace (Ctrl+Z in the window and the web page) undoes, Ctrl+Y redoes; Ctrl+arrows roll
the pattern; F2 flips it left to right, F3 top to bottom, F4 rotates it, F5 inverts it;
F6 mirrors drawing; F7 fills the grid with the colour under the cursor, F8 picks that
colour; F1 lists the keys. Mouse: left button steps a cell to the next colour, right button
gives colour 0, middle button picks.

Where the screen appears (VEXTRA_DISPLAY): window (an SDL2 window, when a display is
reachable), terminal (when standard input is a terminal), headless (when it is not: keys are
the bytes of standard input, the final text screen goes to standard output, and
VEXTRA_SNAPSHOT=PREFIX writes PREFIX.json and PREFIX.png).

Exit status: 0 done; 1 a file that cannot be read or saved, one holding no pattern of the
mode, or a pattern the export format cannot express; 2 a bad option, or the keys of a
headless run ended.

The manual: man tile4. Questions and answers: askdoc. An example program and the
changelog: share/doc/vextra-utilities under the installation's prefix (/usr/share/doc for
the Debian package).
)";

}  // namespace

const editor::ProgramOptions kCommandOptions{"tile4", kModes, 2, true, kUsage};

}  // namespace tile4
