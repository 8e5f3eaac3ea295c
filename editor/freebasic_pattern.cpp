#include "editor/freebasic_pattern.h"

namespace editor {
namespace {

constexpr int kSide = 8;

}  // namespace

std::optional<std::string> freebasic_pattern(const PatternGrid& grid) {
  if (grid.columns() < 1 || grid.rows() < 1) return std::nullopt;
  std::string pattern;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      pattern += static_cast<char>(grid.at(x % grid.columns(), y % grid.rows()));
  // Both are anchored to the screen: line y shows tile row y mod rows and pattern row y mod 8,
  // and column x likewise; one whole repeat of both settles it.
  for (int y = 0; y < grid.rows() * kSide; ++y)
    for (int x = 0; x < grid.columns() * kSide; ++x)
      if (static_cast<unsigned char>(pattern[static_cast<size_t>(y % kSide * kSide + x % kSide)]) !=
          grid.at(x % grid.columns(), y % grid.rows()))
        return std::nullopt;
  return pattern;
}

std::string freebasic_lines(const std::string& pattern) {
  std::string text = "Dim As String pattern = _\r\n";
  for (size_t row = 0; row * kSide < pattern.size(); ++row) {
    text += "    Chr(";
    for (size_t x = 0; x < kSide; ++x) {
      if (x > 0) text += ", ";
      text += std::to_string(static_cast<unsigned char>(pattern[row * kSide + x]));
    }
    text += (row + 1) * kSide < pattern.size() ? ") + _\r\n" : ")\r\n";
  }
  return text;
}

}  // namespace editor
