// A graphics screen drawn with block symbols by libchafa, for terminals that show no pixels.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "services/frame.h"
#include "services/hosts/terminal/glyph_matcher.h"
#include "services/hosts/terminal/screen_cell.h"
#include "services/hosts/terminal/terminal_traits.h"

struct ChafaCanvasConfig;
struct ChafaSymbolMap;

namespace vx::term {

// What a text cell of the graphics screen holds, for the terminal cells over it: a character of
// the PC's font (cell: that character in its colours), one colour (cell: a blank of it), or
// anything else, which stays picture.
struct TextCellLook {
  enum Kind { drawing, plain, text } kind = drawing;
  ScreenCell cell;
};

class SymbolPicture {
 public:
  explicit SymbolPicture(SymbolSet set = SymbolSet::stock);
  ~SymbolPicture();
  SymbolPicture(const SymbolPicture&) = delete;
  SymbolPicture& operator=(const SymbolPicture&) = delete;

  // The frame's pixels over columns x rows cells, any number of them. A text cell of the screen
  // that holds exactly a character of the PC's font shows that character in the terminal cell
  // where it starts (and blanks in the rest of it), so that text stays text, as long as the
  // terminal has at least a cell for each. Only the cells whose pixels changed since the last
  // call (a rectangle around them) are converted again.
  const CellGrid& render(const Frame& frame, int columns, int rows);
  // The rows of cells (from 1) that the last render may have changed; first > last: none.
  int first_changed_row() const { return changed_.first_row + 1; }
  int last_changed_row() const { return changed_.last_row + 1; }

 private:
  // The frame's pixel row that row y of the picture takes, where the picture has pixel_rows_
  // rows for each row of cells.
  int frame_row(const Frame& frame, int y) const;
  // Rows and columns of cells, from 0; empty when first_row > last_row.
  struct Band {
    int first_row = 0;
    int last_row = -1;
    int first_column = 0;
    int last_column = -1;
    // The frame's pixels that changed, where the band came from a comparison.
    int top_px = 0;
    int bottom_px = -1;
    int left_px = 0;
    int right_px = -1;
  };
  // The cells whose pixels differ from the last picture's, as one rectangle.
  Band changed_band(const Frame& frame) const;
  // Converts the band's cells of the picture.
  void convert(const Frame& frame, const Band& band);
  // Whether the frame's text cells show as text (8 x 8 or 8 x 14 cells, and at least a terminal
  // cell for each).
  bool shows_text(const Frame& frame) const;
  // Takes into the band every row of cells that shows a text row whose pixels changed.
  void widen_to_text(const Frame& frame, Band& band) const;
  // Rows first .. last of the grid: the cells as converted, and the text over them.
  void put_text(const Frame& frame, int first, int last);
  void overlay_text(const Frame& frame, int first, int last);
  const GlyphMatcher& matcher(int cell_height);
  // Forgets what the screen's text cells under the changed pixels hold.
  void forget_looks(const Frame& frame, const Band& band);
  // Whether looks_ holds a look for each of the frame's text cells.
  bool looks_fit(const Frame& frame) const;

  Band changed_;
  ChafaSymbolMap* symbols_ = nullptr;
  ChafaCanvasConfig* config_ = nullptr;
  CellGrid grid_;
  // The cells as converted, before the text goes over them.
  std::vector<ScreenCell> picture_;
  // What the grid shows, to find the rows that changed.
  std::vector<uint8_t> pixels_;
  std::array<Rgb, 16> palette_{};
  int width_px_ = 0;
  int height_px_ = 0;
  // The picture handed to chafa: its pixel rows for each row of cells (the frame's own where
  // they divide among the cells, else enough that every frame row is in the picture), its
  // width, and the frame column of each of its columns.
  int pixel_rows_ = 1;
  int picture_width_px_ = 0;
  std::vector<int> columns_;
  std::vector<uint8_t> rgba_;
  std::optional<GlyphMatcher> matcher_;
  // What each of the screen's text cells holds (looks_columns_ of them a row), kept from one
  // picture to the next where its pixels did not change: a blink turn looks again only at the
  // cells under the cursor box, not at whole rows of glyphs. looked_ says which are known.
  std::vector<TextCellLook> looks_;
  std::vector<bool> looked_;
  int looks_columns_ = 0;
  // The terminal columns over each text column, and which terminal cells of a row hold text.
  std::vector<int> first_cell_, last_cell_;
  std::vector<bool> done_;
  // The last bands chafa converted, with the picture they came from: a blinking cursor box
  // turns a band back and forth between two pictures, which then cost no conversion.
  struct ConvertedBand {
    int first = 0;
    int first_column = 0;
    int columns = 0;
    std::vector<uint8_t> rgba;
    std::vector<ScreenCell> cells;
  };
  static constexpr size_t kKeptBands = 4;
  std::deque<ConvertedBand> converted_;
};

}  // namespace vx::term
