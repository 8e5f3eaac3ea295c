// Build-time generator of the glyph tables: rasterises the 256 characters of code page 437 from
// the IBM PC fonts of Debian's fonts-pc and writes them as C++ tables.
//
//   fontgen OUTPUT.cpp 8=Px_IBM_CGA.ttf 14=Px_IBM_EGA8.ttf 16=Px_IBM_VGA8.ttf
//
// The fonts are outlines drawn on a grid of 100 font units a pixel. Rendered in monochrome at
// that scale (8 pixels an em for the CGA font, 16 for the EGA and VGA fonts) every outline covers
// whole pixels, so the bitmaps are the ROM shapes exactly; at any other size, such as the EGA's
// 14-pixel cell height, the outlines fall between pixels and the glyphs come out wrong. The cell
// runs from the font's ascender down to its descender, which is checked against the cell height
// given on the command line.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/code_page.h"

namespace {

constexpr int kFontUnitsPerPixel = 100;
constexpr int kCellWidthPx = 8;

struct FontSource {
  int cell_height = 0;
  std::string path;
};

struct GlyphTable {
  int cell_height = 0;
  std::string path;
  std::vector<uint8_t> rows;  // 256 glyphs of cell_height rows, bit 7 the leftmost pixel
};

std::runtime_error font_error(const std::string& path, const std::string& what) {
  return std::runtime_error(path + ": " + what);
}

std::string hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    out[static_cast<size_t>(i)] = kDigits[value & 15];
  return out;
}

// Owns the FreeType library handle and closes it on every way out.
class FreeType {
 public:
  FreeType() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
  }
  ~FreeType() { FT_Done_FreeType(library_); }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

class Face {
 public:
  Face(FT_Library library, const std::string& path) : path_(path) {
    if (FT_New_Face(library, path.c_str(), 0, &face_) != 0)
      throw font_error(path, "cannot open the font (is Debian's fonts-pc installed?)");
  }
  ~Face() { FT_Done_Face(face_); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return face_; }

 private:
  std::string path_;
  FT_Face face_ = nullptr;
};

// A font measure in whole pixels; the PC fonts put every measure on the pixel grid.
int to_pixels(const std::string& path, const char* name, long font_units) {
  if (font_units % kFontUnitsPerPixel != 0)
    throw font_error(path, std::string(name) + " of " + std::to_string(font_units) +
                               " font units is not a whole number of pixels");
  return static_cast<int>(font_units / kFontUnitsPerPixel);
}

// Copies the rendered bitmap of one glyph into its cell rows, placed by its offsets from the
// ascender line and the left edge. Any set pixel outside the cell is an error, not clipped.
void place_bitmap(const std::string& path, int ch, const FT_GlyphSlot slot, int ascender_px,
                  uint8_t* cell, int cell_height) {
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
    throw font_error(path, "character " + hex(static_cast<unsigned>(ch), 2) +
                               " did not render as a monochrome bitmap");
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    const unsigned char* src = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    const int row = ascender_px - slot->bitmap_top + static_cast<int>(y);
    for (unsigned x = 0; x < bitmap.width; ++x) {
      if ((src[x / 8] & (0x80 >> (x % 8))) == 0) continue;
      const int column = slot->bitmap_left + static_cast<int>(x);
      if (row < 0 || row >= cell_height || column < 0 || column >= kCellWidthPx)
        throw font_error(path, "character " + hex(static_cast<unsigned>(ch), 2) +
                                   " has a pixel outside its " + std::to_string(kCellWidthPx) +
                                   "x" + std::to_string(cell_height) + " cell");
      cell[row] = static_cast<uint8_t>(cell[row] | (0x80 >> column));
    }
  }
}

GlyphTable rasterise(FT_Library library, const FontSource& source) {
  Face face_holder(library, source.path);
  FT_Face face = face_holder.get();
  const std::string& path = source.path;
  if (!FT_IS_SCALABLE(face)) throw font_error(path, "is not an outline font");

  const int em_px = to_pixels(path, "the em", face->units_per_EM);
  const int ascender_px = to_pixels(path, "the ascender", face->ascender);
  const int descender_px = to_pixels(path, "the descender", face->descender);
  if (ascender_px - descender_px != source.cell_height)
    throw font_error(path, "the ascender (" + std::to_string(ascender_px) +
                               " pixels) down to the descender (" + std::to_string(descender_px) +
                               ") is not the expected cell of " +
                               std::to_string(source.cell_height) + " rows");
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em_px)) != 0)
    throw font_error(path, "cannot set a size of " + std::to_string(em_px) + " pixels");

  GlyphTable table{source.cell_height, path,
                   std::vector<uint8_t>(static_cast<size_t>(256 * source.cell_height), 0)};
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t code_point = vx::kCp437Unicode[static_cast<size_t>(ch)];
    const FT_UInt index = FT_Get_Char_Index(face, code_point);
    if (index == 0) {
      // The blanks may be missing from a font; every other character must be there.
      if (code_point == 0x20 || code_point == 0xA0) continue;
      throw font_error(path, "has no glyph for character " + hex(static_cast<unsigned>(ch), 2) +
                                 " (U+" + hex(code_point, 4) + ")");
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
      throw font_error(path, "cannot render character " + hex(static_cast<unsigned>(ch), 2));
    place_bitmap(path, ch, face->glyph, ascender_px,
                 table.rows.data() + static_cast<size_t>(ch * source.cell_height),
                 source.cell_height);
  }
  return table;
}

std::string table_name(int cell_height) {
  return "kGlyphs8x" + std::to_string(cell_height);
}

std::string render_source(const std::vector<GlyphTable>& tables) {
  std::ostringstream out;
  out << "// Generated at build time by fontgen from the IBM PC fonts of Debian's fonts-pc\n"
         "// (the Ultimate Oldschool PC Font Pack, CC BY-SA 4.0). Do not edit.\n"
         "#include \"services/fonts/glyph_tables.h\"\n\n"
         "namespace vx::fonts {\n";
  for (const GlyphTable& table : tables) {
    out << "\n// " << std::filesystem::path(table.path).filename().string() << "\n"
        << "extern constexpr GlyphTable<" << table.cell_height << "> "
        << table_name(table.cell_height) << " = {\n";
    for (int ch = 0; ch < 256; ++ch) {
      out << "    ";
      for (int row = 0; row < table.cell_height; ++row)
        out << "0x" << hex(table.rows[static_cast<size_t>(ch * table.cell_height + row)], 2) << ",";
      out << "  // " << hex(static_cast<unsigned>(ch), 2) << "\n";
    }
    out << "};\n";
  }
  out << "\n}  // namespace vx::fonts\n";
  return out.str();
}

// Writes beside the target and renames, so a failed run never leaves a table that looks done.
void write_file(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      std::filesystem::remove(partial);
      throw std::runtime_error(path + ": cannot write the glyph tables");
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) throw std::runtime_error(path + ": " + error.message());
}

FontSource parse_source(const std::string& argument) {
  const size_t equals = argument.find('=');
  const std::string height = argument.substr(0, equals);
  if (equals == std::string::npos || (height != "8" && height != "14" && height != "16"))
    throw std::runtime_error("expected HEIGHT=FONT.ttf with a height of 8, 14 or 16, not \"" +
                             argument + "\"");
  return {std::stoi(height), argument.substr(equals + 1)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: fontgen OUTPUT.cpp 8=CGA.ttf 14=EGA.ttf 16=VGA.ttf\n";
    return 1;
  }
  try {
    std::vector<FontSource> sources;
    for (int i = 2; i < argc; ++i) sources.push_back(parse_source(argv[i]));
    if (sources[0].cell_height != 8 || sources[1].cell_height != 14 || sources[2].cell_height != 16)
      throw std::runtime_error("give the fonts in the order 8=, 14=, 16=");
    FreeType freetype;
    std::vector<GlyphTable> tables;
    for (const FontSource& source : sources) tables.push_back(rasterise(freetype.get(), source));
    write_file(argv[1], render_source(tables));
  } catch (const std::exception& error) {
    std::cerr << "fontgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
