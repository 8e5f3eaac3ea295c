// The pattern's data: the sixteen colour keys, the tile format, and the fixed tiles of the
// editor screen.
#pragma once

#include <array>
#include <string_view>

#include "services/graphics/tile_format.h"

namespace tile16 {

struct ColourKey {
  std::string_view key;
  int colour = 0;
};

// In the order the keys are tested; upper case is the bright colour of the same family.
inline constexpr std::array<ColourKey, 16> kColourKeys = {{
    {"b", 0},
    {"B", 8},
    {"l", 1},
    {"L", 9},
    {"g", 2},
    {"G", 10},
    {"c", 3},
    {"C", 11},
    {"r", 4},
    {"R", 12},
    {"m", 5},
    {"M", 13},
    {"y", 6},
    {"Y", 14},
    {"w", 7},
    {"W", 15},
}};

// The tiles of modes 7, 8 and 9: four plane bytes a pattern row.
inline constexpr vx::gfx::TileLayout kTileLayout = vx::gfx::TileLayout::planes4;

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

// Every cell of a new grid: light grey.
inline constexpr int kNewCellColour = 7;

// The tile a new editor screen previews: one row, every pixel colour 15.
inline constexpr std::string_view kInitialTile = "\xFF\xFF\xFF\xFF";

// The bars' tile: three rows of plane bytes, 7 7 4 4 7 7 4 4 over two rows of
// 15 15 4 4 15 15 4 4.
// (Its first row holds a zero byte, so the length is given.)
inline constexpr std::string_view kBarTile{"\xCC\xCC\xFF\x00\xCC\xCC\xFF\xCC\xCC\xCC\xFF\xCC", 12};

}  // namespace tile16
