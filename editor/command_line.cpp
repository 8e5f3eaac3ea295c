#include "editor/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace editor {
namespace {

// Options that take a value, either as the next argument or after "=".
enum class Valued { none, format, mode, palette, name, numbers, scale, tiled };

struct OptionName {
  std::string_view name;
  Valued value;
};

constexpr std::array<OptionName, 13> kOptions = {{
    {"--help", Valued::none},
    {"--version", Valued::none},
    {"--export", Valued::format},
    {"--check", Valued::none},
    {"--mode", Valued::mode},
    {"--palette", Valued::palette},
    {"--name", Valued::name},
    {"--numbers", Valued::numbers},
    {"--hex", Valued::none},
    {"--scale", Valued::scale},
    {"--tiled", Valued::tiled},
    {"--aspect", Valued::none},
    {"--", Valued::none},
}};

struct FormatName {
  std::string_view name;
  ExportFormat format;
};

constexpr std::array<FormatName, 4> kFormats = {{
    {"basic", ExportFormat::basic},
    {"data", ExportFormat::data},
    {"freebasic", ExportFormat::freebasic},
    {"png", ExportFormat::png},
}};

// What --help prints of the options, and after the keys, of both editors.
constexpr const char* kOptionsText = R"(  --export basic      the editor's own code, byte for byte the saved file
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
)";
constexpr const char* kHostsText = R"(
Where the screen appears (VEXTRA_DISPLAY): window (an SDL2 window, when a display is
reachable), terminal (when standard input is a terminal), headless (when it is not: keys are
the bytes of standard input, the final text screen goes to standard output, and
VEXTRA_SNAPSHOT=PREFIX writes PREFIX.json and PREFIX.png).

Exit status: 0 done; 1 a file that cannot be read or saved, one holding no pattern of the
mode, or a pattern the export format cannot express; 2 a bad option, or the keys of a
headless run ended.

)";

constexpr int kLargestScale = 64;
constexpr int kMostTiles = 64;

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A whole decimal number of at most 5 digits, without sign or blanks.
std::optional<int> whole_number(std::string_view text) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), is_digit))
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// What the options said, before the checks that look at all of them together.
struct Seen {
  bool export_given = false, check = false;
  bool mode = false, palette = false, name = false, numbers = false, hex = false;
  bool scale = false, tiled = false, aspect = false;
  int files = 0;
};

class Reader {
 public:
  Reader(const ProgramOptions& program, std::span<const std::string_view> arguments)
      : program_(program), arguments_(arguments) {
    result_.request.mode = program.default_mode;
  }

  CommandLine read() {
    if (arguments_.empty() || !arguments_[0].starts_with("--")) return dos(0);
    if (arguments_[0] == "--") return dos(1);
    bool only_files = false;
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string_view argument = arguments_[next_++];
      if (only_files || argument == "-" || !argument.starts_with("-")) {
        file(argument);
      } else if (!option(argument, only_files)) {
        break;
      }
      if (result_.action != CommandLine::Action::run) return result_;
    }
    if (result_.action == CommandLine::Action::run) check_together();
    return result_;
  }

 private:
  CommandLine dos(size_t first) {
    for (size_t i = first; i < arguments_.size(); ++i)
      result_.dos_arguments.emplace_back(arguments_[i]);
    return result_;
  }

  void refuse(const std::string& what) {
    result_.action = CommandLine::Action::refused;
    const std::string name(program_.name);
    result_.error = name + ": " + printable(what) + " (see " + name + " --help)";
  }

  void file(std::string_view argument) {
    if (++seen_.files > 1) return refuse("one pattern FILE only, '" + std::string(argument) + "' is a second");
    result_.request.file = argument;
  }

  // Reads one option; false once it is refused.
  bool option(std::string_view argument, bool& only_files) {
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const auto known = std::find_if(kOptions.begin(), kOptions.end(),
                                    [&](const OptionName& o) { return o.name == name; });
    if (known == kOptions.end() || (name == "--palette" && !program_.has_palette)) {
      refuse("unknown option '" + std::string(argument) + "'");
      return false;
    }
    std::string_view value;
    if (known->value == Valued::none) {
      if (equals != std::string_view::npos) {
        refuse("option '" + std::string(name) + "' takes no value");
        return false;
      }
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (next_ < arguments_.size()) {
      value = arguments_[next_++];
    } else {
      refuse("option '" + std::string(name) + "' needs a value");
      return false;
    }
    return apply(*known, value, only_files);
  }

  bool apply(const OptionName& option, std::string_view value, bool& only_files) {
    PatternRequest& r = result_.request;
    const std::string shown(value);
    switch (option.value) {
      case Valued::none:
        if (option.name == "--help") result_.action = CommandLine::Action::help;
        if (option.name == "--version") result_.action = CommandLine::Action::version;
        if (option.name == "--check") seen_.check = true;
        if (option.name == "--hex") seen_.hex = r.hexadecimal = true;
        if (option.name == "--aspect") seen_.aspect = r.aspect = true;
        if (option.name == "--") only_files = true;
        return true;
      case Valued::format: {
        const auto format = std::find_if(kFormats.begin(), kFormats.end(),
                                         [&](const FormatName& f) { return f.name == value; });
        if (format == kFormats.end())
          return fail("--export takes basic, data, freebasic or png, not '" + shown + "'");
        seen_.export_given = true;
        r.format = format->format;
        return true;
      }
      case Valued::mode: {
        const std::optional<int> mode = whole_number(value);
        if (!mode || std::none_of(program_.modes.begin(), program_.modes.end(),
                                  [&](const ModeChoice& m) { return m.mode == *mode; }))
          return fail("--mode takes " + modes_text() + ", not '" + shown + "'");
        seen_.mode = true;
        r.mode = *mode;
        return true;
      }
      case Valued::palette:
        if (value != "0" && value != "1") return fail("--palette takes 0 or 1, not '" + shown + "'");
        seen_.palette = true;
        r.palette = value[0] - '0';
        return true;
      case Valued::name:
        if (!is_string_variable(value))
          return fail("--name takes a string variable (a letter, then letters, digits and dots, "
                      "ending in $), not '" + shown + "'");
        seen_.name = true;
        r.variable = value;
        return true;
      case Valued::numbers:
        return numbers(value);
      case Valued::scale: {
        const std::optional<int> scale = whole_number(value);
        if (!scale || *scale < 1 || *scale > kLargestScale)
          return fail("--scale takes a whole number from 1 to " + std::to_string(kLargestScale) +
                      ", not '" + shown + "'");
        seen_.scale = true;
        r.scale = *scale;
        return true;
      }
      case Valued::tiled:
        return tiled(value);
    }
    return true;
  }

  bool numbers(std::string_view value) {
    const size_t comma = value.find(',');
    const std::optional<int> first = whole_number(value.substr(0, comma));
    std::optional<int> step = 10;
    if (comma != std::string_view::npos) step = whole_number(value.substr(comma + 1));
    if (!first || !step || *first > kLastLineNumber || *step < 1 || *step > kLastLineNumber)
      return fail("--numbers takes START[,STEP], line numbers from 0 to " +
                  std::to_string(kLastLineNumber) + " and a step from 1, not '" +
                  std::string(value) + "'");
    seen_.numbers = true;
    result_.request.first_number = *first;
    result_.request.number_step = *step;
    return true;
  }

  bool tiled(std::string_view value) {
    const size_t x = value.find_first_of("xX");
    const std::optional<int> across = whole_number(value.substr(0, x));
    std::optional<int> down;
    if (x != std::string_view::npos) down = whole_number(value.substr(x + 1));
    if (!across || !down || *across < 1 || *down < 1 || *across > kMostTiles || *down > kMostTiles)
      return fail("--tiled takes COLUMNSxROWS, each from 1 to " + std::to_string(kMostTiles) +
                  ", not '" + std::string(value) + "'");
    seen_.tiled = true;
    result_.request.tiles_across = *across;
    result_.request.tiles_down = *down;
    return true;
  }

  bool fail(const std::string& what) {
    refuse(what);
    return false;
  }

  // The options that make sense only with others.
  void check_together() {
    PatternRequest& r = result_.request;
    if (seen_.export_given && seen_.check) return refuse("--export and --check do not go together");
    if (!seen_.export_given && !seen_.check)
      return refuse("the options need --export FORMAT or --check");
    r.check = seen_.check;
    const bool lines = !r.check && (r.format == ExportFormat::basic || r.format == ExportFormat::data);
    const bool picture = !r.check && r.format == ExportFormat::png;
    struct Belonging {
      bool given;
      bool fits;
      const char* option;
      const char* of;
    };
    const Belonging belonging[] = {
        {seen_.name, lines, "--name", "--export basic and data"},
        {seen_.numbers, lines, "--numbers", "--export basic and data"},
        {seen_.hex, lines, "--hex", "--export basic and data"},
        {seen_.scale, picture, "--scale", "--export png"},
        {seen_.tiled, picture, "--tiled", "--export png"},
        {seen_.aspect, picture, "--aspect", "--export png"},
    };
    for (const Belonging& b : belonging)
      if (b.given && !b.fits)
        return refuse(std::string(b.option) + " is an option of " + b.of + " only");
    if (seen_.palette && r.mode != 1) return refuse("--palette is for mode 1 only");
    if (seen_.files == 0) return refuse("a pattern FILE is needed (- reads standard input)");
    result_.action = CommandLine::Action::pattern;
  }

  std::string modes_text() const {
    std::string text;
    for (size_t i = 0; i < program_.modes.size(); ++i) {
      if (i > 0) text += i + 1 == program_.modes.size() ? " or " : ", ";
      text += std::to_string(program_.modes[i].mode);
    }
    return text;
  }

  const ProgramOptions& program_;
  std::span<const std::string_view> arguments_;
  size_t next_ = 0;
  Seen seen_;
  CommandLine result_;
};

}  // namespace

std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return shown;
}

CommandLine read_command_line(const ProgramOptions& program,
                              std::span<const std::string_view> arguments) {
  return Reader(program, arguments).read();
}

std::string usage_text(const ProgramOptions& program) {
  const std::string name(program.name);
  return std::string(program.usage) + "\n" + kOptionsText + "\n" + std::string(program.keys) + kHostsText +
         "The manual: man " + name + ". Questions and answers: askdoc. An example program and the\n"
         "changelog: share/doc/vextra-utilities under the installation's prefix (/usr/share/doc for\n"
         "the Debian package).\n";
}

bool is_string_variable(std::string_view name) {
  if (name.size() < 2 || !is_letter(name.front()) || name.back() != '$') return false;
  return std::all_of(name.begin() + 1, name.end() - 1,
                     [](char c) { return is_letter(c) || is_digit(c) || c == '.'; });
}

}  // namespace editor
