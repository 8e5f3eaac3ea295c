#include "editor/pattern_lines.h"

namespace editor {
namespace {

std::string number_term(unsigned char byte, bool hexadecimal) {
  if (!hexadecimal) return std::to_string(byte);
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("&H") + kDigits[byte >> 4] + kDigits[byte & 15];
}

}  // namespace

std::string write_pattern_statement(std::string_view bytes, bool first,
                                    const PatternCodeOptions& options) {
  std::string line = options.variable + " = ";
  if (!first) line += options.variable + " + ";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) line += " + ";
    line += "CHR$(" + number_term(static_cast<unsigned char>(bytes[i]), options.hexadecimal) + ")";
  }
  return line;
}

std::vector<std::string> write_pattern_lines(std::string_view tile, size_t bytes_per_line,
                                             const PatternCodeOptions& options) {
  const size_t per_line = bytes_per_line == 0 ? tile.size() : bytes_per_line;
  std::vector<std::string> lines;
  for (size_t at = 0; at < tile.size(); at += per_line) {
    std::string line;
    if (options.numbers) {
      const long long number = static_cast<long long>(options.numbers->start) +
                               static_cast<long long>(lines.size()) * options.numbers->step;
      line = std::to_string(number) + " ";
    }
    line += write_pattern_statement(tile.substr(at, per_line), lines.empty(), options);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace editor
