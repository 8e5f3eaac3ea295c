// Where a real PAINT of the pattern stops early: the package's own fill, which paints as BASIC
// does pixel for pixel, run over a box of each border colour holding each area colour.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace editor {

// The box the check paints: its inside, from its top left corner, the walls one pixel around.
inline constexpr int kCheckBoxWidth = 64;
inline constexpr int kCheckBoxHeight = 48;

struct CheckedPair {
  int area = 0, border = 0;
  // The first line of the box (from 0) where the painted box differs from the tile laid over
  // it, and whether every line from there down is left as it was (the fill stopped) rather than
  // holed.
  int first_line = 0;
  bool stops = false;
  // The background string, one tile row, that makes the fill cover the box; none when no row
  // does. refused_background: a row that would, but that BASIC refuses with this tile
  // ("Illegal function call").
  std::optional<std::string> background;
  std::optional<std::string> refused_background;
};

// Every pair (area colour, border colour; the two different) of the mode whose box the tile
// does not cover, in the order area, then border.
std::vector<CheckedPair> check_pattern(const std::string& tile, int mode);

// The check as it prints: a heading, a line for each failing area colour and its run of border
// colours that fail alike, and the last line, "no trap" or how many pairs fail. Colour names
// as the mode shows them (mode 1 in the palette).
std::string check_report(const std::string& tile, int mode, int palette);

}  // namespace editor
