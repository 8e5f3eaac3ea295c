// The pattern's data: the sixteen colour keys with their cell codes, and the fixed tiles of the
// editor screen.
#pragma once

#include <array>
#include <string_view>

namespace tile16 {

// A cell code is the colour number in four binary digits, most significant first.
struct ColourKey {
  std::string_view key;
  std::string_view cell_code;
  int colour = 0;
};

// In the order the keys are tested; upper case is the bright colour of the same family.
inline constexpr std::array<ColourKey, 16> kColourKeys = {{
    {"b", "0000", 0},
    {"B", "1000", 8},
    {"l", "0001", 1},
    {"L", "1001", 9},
    {"g", "0010", 2},
    {"G", "1010", 10},
    {"c", "0011", 3},
    {"C", "1011", 11},
    {"r", "0100", 4},
    {"R", "1100", 12},
    {"m", "0101", 5},
    {"M", "1101", 13},
    {"y", "0110", 6},
    {"Y", "1110", 14},
    {"w", "0111", 7},
    {"W", "1111", 15},
}};

// The key's entry, matched exactly (case counts); nullptr for any other text.
constexpr const ColourKey* find_colour_key(std::string_view key) {
  for (const ColourKey& entry : kColourKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}

// The key of a colour number, 0 to 15.
constexpr const ColourKey& colour_key_of(int colour) {
  for (const ColourKey& entry : kColourKeys)
    if (entry.colour == colour) return entry;
  return kColourKeys[0];
}

// Every cell of a new grid: colour 7, as the editor screen draws it.
inline constexpr std::string_view kLightGreyCell = "0111";

// The tile a new editor screen previews: one row, every pixel colour 15.
inline constexpr std::string_view kInitialTile = "\xFF\xFF\xFF\xFF";

// The bars' tile: three rows of plane bytes, 7 7 4 4 7 7 4 4 over two rows of
// 15 15 4 4 15 15 4 4.
// (Its first row holds a zero byte, so the length is given.)
inline constexpr std::string_view kBarTile{"\xCC\xCC\xFF\x00\xCC\xCC\xFF\xCC\xCC\xCC\xFF\xCC", 12};

}  // namespace tile16
