#include "editor/open_pattern.h"

#include <cstdio>

#include "editor/text_file.h"
#include "services/text/escaped_text.h"

namespace editor {
namespace {

// The longest entry that line input takes.
constexpr size_t kLongestEntry = 255;

// Whether Enter on an entry holding the name gives back that same name: line input reads a
// leading double quote and a comma its own way, removes blanks at the ends and keeps no more
// than its longest entry.
bool survives_line_input(const std::string& name) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return name.size() <= kLongestEntry && name.find(',') == std::string::npos && name[0] != '"' &&
         !blank(name.front()) && !blank(name.back());
}

[[noreturn]] void refuse(vx::Machine& machine, const std::string& name, const std::string& what) {
  const std::string line = name + ": " + what;
  machine.set_colors(14, 0);
  machine.put_line("");
  machine.put_line(line);
  machine.set_colors(7, 0);
  std::string program = machine.program_name();
  for (char& c : program)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The screen shows every character as a glyph; a terminal would obey the controls.
  std::fputs((program + ": " + vx::escaped_controls(line) + "\n").c_str(), stderr);
  machine.end_program(1);
}

}  // namespace

std::optional<OpenedPattern> open_pattern_file(vx::Machine& machine, const std::string& name,
                                               const TileShape& shape) {
  if (name.empty()) return std::nullopt;
  const vx::OrWhyNot<std::string> file = read_text_file(name);
  if (!file) refuse(machine, name, file.error());
  vx::OrWhyNot<PatternFile> pattern = read_pattern_file(file.value(), shape);
  if (!pattern) refuse(machine, name, pattern.error());
  OpenedPattern opened;
  opened.tile = std::move(pattern.value().tile);
  if (pattern.value().only_pattern && survives_line_input(name)) opened.save_name = name;
  return opened;
}

}  // namespace editor
