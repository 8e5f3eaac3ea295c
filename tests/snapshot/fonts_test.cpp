#include "services/fonts/fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string art(std::span<const uint8_t> rows) {
  std::string out;
  for (const uint8_t bits : rows) {
    for (int x = 0; x < 8; ++x) out += (bits & (0x80 >> x)) ? '#' : '.';
    out += '\n';
  }
  return out;
}

std::vector<uint8_t> bytes(const char* hex) {
  std::vector<uint8_t> out;
  std::istringstream in(hex);
  for (unsigned value = 0; in >> std::hex >> value;) out.push_back(static_cast<uint8_t>(value));
  return out;
}

struct GlyphCase {
  int cell_height;
  uint8_t ch;
  const char* rows;  // the IBM ROM pattern, a hex byte a row
};

// Patterns of the IBM character ROMs, chosen to catch a glyph placed a row too high or low, a
// cell cut short, or the EGA font rendered at its cell height instead of its em.
const GlyphCase kRomGlyphs[] = {
    {8, 'A', "30 78 CC CC FC CC CC 00"},
    {14, 'A', "00 00 10 38 6C C6 C6 FE C6 C6 C6 00 00 00"},
    {16, 'A', "00 00 10 38 6C C6 C6 FE C6 C6 C6 C6 00 00 00 00"},
    // Descenders reach the bottom rows.
    {8, 'g', "00 00 76 CC CC 7C 0C F8"},
    {14, 'g', "00 00 00 00 00 76 CC CC CC 7C 0C CC 78 00"},
    {16, 'g', "00 00 00 00 00 76 CC CC CC CC CC 7C 0C CC 78 00"},
    {8, 0x01, "7E 81 A5 81 BD 99 81 7E"},
    {14, 0x01, "00 00 7E 81 A5 81 81 BD 99 81 7E 00 00 00"},
    {16, 0x01, "00 00 7E 81 A5 81 81 BD 99 81 81 7E 00 00 00 00"},
    // Box drawing: double horizontal, and a double corner that must reach the cell's bottom.
    {8, 0xCD, "00 00 FF 00 FF 00 00 00"},
    {14, 0xCD, "00 00 00 00 00 FF 00 FF 00 00 00 00 00 00"},
    {16, 0xCD, "00 00 00 00 00 FF 00 FF 00 00 00 00 00 00 00 00"},
    {8, 0xC9, "00 00 3F 30 37 36 36 36"},
    {14, 0xC9, "00 00 00 00 00 3F 30 37 36 36 36 36 36 36"},
    {16, 0xC9, "00 00 00 00 00 3F 30 37 36 36 36 36 36 36 36 36"},
    // Dark shade: the CGA and the EGA/VGA ROMs have different dither patterns.
    {8, 0xB2, "DB 77 DB EE DB 77 DB EE"},
    {14, 0xB2, "DD 77 DD 77 DD 77 DD 77 DD 77 DD 77 DD 77"},
    {16, 0xB2, "DD 77 DD 77 DD 77 DD 77 DD 77 DD 77 DD 77 DD 77"},
};

TEST(Fonts, GlyphsAreTheIbmRomShapes) {
  for (const GlyphCase& c : kRomGlyphs) {
    const std::span<const uint8_t> rows = vx::fonts::glyph(c.cell_height, c.ch);
    EXPECT_EQ(art(rows), art(bytes(c.rows)))
        << "character " << int{c.ch} << " in 8x" << c.cell_height;
  }
}

TEST(Fonts, FullBlockFillsEveryCell) {
  for (const int height : {8, 14, 16}) {
    const std::vector<uint8_t> full(static_cast<size_t>(height), 0xFF);
    EXPECT_EQ(art(vx::fonts::glyph(height, 0xDB)), art(std::span<const uint8_t>(full)))
        << "8x" << height;
  }
}

// A character whose Unicode lookup failed would come out blank: only the three blanks may be.
TEST(Fonts, OnlyTheBlanksAreBlank) {
  for (const int height : {8, 14, 16}) {
    for (int ch = 0; ch < 256; ++ch) {
      const std::span<const uint8_t> rows = vx::fonts::glyph(height, static_cast<uint8_t>(ch));
      ASSERT_EQ(rows.size(), static_cast<size_t>(height));
      bool blank = true;
      for (const uint8_t bits : rows) blank = blank && bits == 0;
      const bool is_blank_character = ch == 0x00 || ch == 0x20 || ch == 0xFF;
      EXPECT_EQ(blank, is_blank_character) << "character " << ch << " in 8x" << height;
    }
  }
}

TEST(Fonts, AHeightNoAdapterHasGivesNoRows) {
  for (const int height : {0, -8, 9, 12, 32}) EXPECT_TRUE(vx::fonts::glyph(height, 'A').empty());
}

}  // namespace
