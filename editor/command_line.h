// The editors' command line. A first argument that does not start with "--" is the DOS
// command line as it always was: the screen mode and a pattern file after it (so a file named
// "--x.bas" after the mode is a file), and a lone "--" hands what follows to it the same way.
// A first argument that starts with "--" makes the rest options, in the manner of Linux
// programs: --help, --version, or an export or check of a pattern file, which shows no screen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// A mode that --mode takes, and the most rows a pattern of it has.
struct ModeChoice {
  int mode = 9;
  int most_rows = 16;
};

// What differs between the two editors' command lines.
struct ProgramOptions {
  std::string_view name;               // "tile16": in messages
  std::span<const ModeChoice> modes;   // the modes --mode takes
  int default_mode = 9;                // without --mode
  bool has_palette = false;            // --palette (mode 1 of TILE4)
  // What --help prints of this editor: the synopsis and arguments, and the keys.
  std::string_view usage;
  std::string_view keys;
};

enum class ExportFormat { basic, data, freebasic, png };

// An export or a check, as the options ask for it.
struct PatternRequest {
  bool check = false;  // --check; else an export in `format`
  ExportFormat format = ExportFormat::basic;
  int mode = 9;
  int palette = 1;                  // mode 1's palette, as the mode starts with
  std::string variable = "PATTERN$";
  std::optional<int> first_number;  // --numbers START[,STEP]
  int number_step = 10;
  bool hexadecimal = false;
  int scale = 8;                    // png: image pixels a PC pixel
  int tiles_across = 1, tiles_down = 1;
  bool aspect = false;
  std::string file;                 // "-" is standard input
};

struct CommandLine {
  enum class Action { run, help, version, pattern, refused };
  Action action = Action::run;
  // run: the arguments the DOS command line is made of (none for a start without any).
  std::vector<std::string> dos_arguments;
  PatternRequest request;  // pattern
  // refused: the one line for standard error, "tile16: ... (see tile16 --help)"; status 2.
  std::string error;
};

// Reads the arguments after the program's name.
CommandLine read_command_line(const ProgramOptions& program,
                              std::span<const std::string_view> arguments);

// What --help prints: the editor's synopsis and arguments, the options, its keys, and the
// hosts, exit statuses and documents that both editors share.
std::string usage_text(const ProgramOptions& program);

// Whether a text is a variable name that can hold the pattern: a letter, then letters, digits
// and dots, ending in $.
bool is_string_variable(std::string_view name);

// The text with each control character (a line end, say) as '?', so that a message quoting it
// stays one line.
std::string printable(std::string_view text);

// The highest line number of GW-BASIC and PC-BASIC.
inline constexpr int kLastLineNumber = 65529;

}  // namespace editor
