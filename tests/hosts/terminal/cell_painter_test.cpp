// What the painter writes to bring the terminal up to date: only the changed cells, with cursor
// moves and colour changes only where needed.
#include "services/hosts/terminal/cell_painter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vx::term {
namespace {

constexpr Rgb kGrey = kStandardColours[7];
constexpr Rgb kBlack = kStandardColours[0];
constexpr Rgb kYellow = kStandardColours[14];
constexpr Rgb kBlue = kStandardColours[1];
constexpr Rgb kCyan = kStandardColours[3];

CellGrid blank_grid(int columns, int rows) {
  return CellGrid{columns, rows, std::vector<ScreenCell>(static_cast<size_t>(columns) * rows)};
}

void put(CellGrid& grid, int row, int column, const std::u32string& text, Rgb fg = kGrey,
         Rgb bg = kBlack, bool blink = false) {
  for (char32_t ch : text)
    grid.cells[(row - 1) * grid.columns + column++ - 1] = ScreenCell{ch, fg, bg, blink};
}

std::string paint(CellPainter& painter, const CellGrid& grid) {
  std::string out;
  painter.paint(grid, 80, out);
  return out;
}

TEST(CellPainter, FirstPaintSetsTheColoursOnceAndWritesEveryCell) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  put(grid, 1, 1, U"Hi");
  const std::string out = paint(painter, grid);
  const std::string start = "\033[1H\033[0;37;40mHi";
  EXPECT_EQ(out.substr(0, start.size()), start);
  // Then only moves to the start of each row: no colour changes.
  EXPECT_EQ(out.find("m", start.size()), std::string::npos);
  EXPECT_EQ(out.size(),
            start.size() - 2 + 80 * 25 + 8 * strlen("\033[2H") + 16 * strlen("\033[10H"));
}

TEST(CellPainter, AnUnchangedScreenWritesNothing) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  put(grid, 3, 5, U"Text", kYellow);
  paint(painter, grid);
  EXPECT_EQ(paint(painter, grid), "");
}

TEST(CellPainter, OneChangedCellCostsAMoveAndTheCharacter) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  put(grid, 3, 1, U"Enter pattern size (1 - 16 rows):", kYellow);
  paint(painter, grid);
  put(grid, 3, 36, U"3", kCyan);
  EXPECT_EQ(paint(painter, grid), "\033[3;36H\033[36m3");
  put(grid, 3, 37, U"5", kCyan);  // right where the cursor stands: no move, same colours
  EXPECT_EQ(paint(painter, grid), "5");
}

TEST(CellPainter, ShortGapsAreRewrittenAndLongOnesSkipped) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  paint(painter, grid);
  put(grid, 10, 1, U"a");
  put(grid, 10, 3, U"b");   // one unchanged blank between: rewriting it is cheaper
  put(grid, 10, 40, U"c");  // far away: a move forward
  EXPECT_EQ(paint(painter, grid), "\033[10Ha b\033[36Cc");
}

TEST(CellPainter, BlanksKeepTheForegroundAndBlinkIsSgr5) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 1);
  paint(painter, grid);
  put(grid, 1, 1, U"x", kYellow);
  put(grid, 1, 2, U"  ", kGrey);  // blanks on black: any foreground shows them
  put(grid, 1, 4, U"y", kYellow, kBlue, true);
  EXPECT_EQ(paint(painter, grid), "\033[1H\033[93mx  \033[5;44my");
  put(grid, 1, 4, U"y", kYellow, kBlue, false);
  EXPECT_EQ(paint(painter, grid), "\033[1;4H\033[25my");
}

TEST(CellPainter, TruecolorWritesTheExactColours) {
  CellPainter painter(ColourDepth::truecolor);
  CellGrid grid = blank_grid(80, 1);
  paint(painter, grid);
  put(grid, 1, 1, U"\u2591", kStandardColours[6], kCyan);
  EXPECT_EQ(paint(painter, grid), "\033[1H\033[38;2;170;85;0;48;2;0;170;170m\u2591");
}

TEST(CellPainter, TheLastColumnIsLeftByAnExplicitMove) {
  // Writing the last column leaves the cursor waiting to wrap; the next cell is reached by a
  // move, never by the wrap, which would scroll at the bottom.
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  paint(painter, grid);
  put(grid, 24, 80, U"x");
  put(grid, 25, 1, U"y");
  EXPECT_EQ(paint(painter, grid), "\033[24;80Hx\033[25Hy");
}

TEST(CellPainter, ForgettingTheCellsRepaintsThemAll) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(4, 2);
  put(grid, 1, 1, U"ab");
  paint(painter, grid);
  painter.forget_cells();
  painter.forget_pen_and_cursor();
  EXPECT_EQ(paint(painter, grid), "\033[1H\033[0;37;40mab  \033[2H    ");
}

TEST(CellPainter, AGridLowerDownStartsAtItsRow) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(3, 1);
  put(grid, 1, 1, U"abc");
  std::string out;
  painter.paint(grid, 80, out, 25);
  EXPECT_EQ(out, "\033[25H\033[0;37;40mabc");
}

TEST(NearestStandardColour, FindsTheStandardColoursAndTheirNeighbours) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(nearest_standard_colour(kStandardColours[i]), i);
  EXPECT_EQ(nearest_standard_colour(Rgb{0xA0, 0xA8, 0xB0}), 7);
  EXPECT_EQ(nearest_standard_colour(Rgb{0x10, 0x00, 0x00}), 0);
}


// A terminal as the painter's output drives it: cursor moves (CUP, CUF, CR), SGR resets, colours
// and blinking, and characters that take one cell each; a character in the last column leaves
// the cursor there until the next move. What each cell shows: its character, its colours (the
// standard colour numbers) and whether it blinks.
class ModelTerminal {
 public:
  struct Cell {
    char32_t ch = U' ';
    int fg = 7, bg = 0;
    bool blink = false;
  };
  ModelTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows) {}
  const Cell& at(int row, int column) const { return cells_[(row - 1) * columns_ + column - 1]; }

  void feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == '\r') {
        column_ = 1, pending_ = false, ++i;
      } else if (b == 0x1B) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
        size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        ASSERT_LT(end, bytes.size());
        csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else {
        char32_t ch = b;
        int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (length > 1) ch = b & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) ch = (ch << 6) | (bytes[i + k] & 0x3F);
        i += static_cast<size_t>(length);
        put(ch);
      }
    }
  }

 private:
  void put(char32_t ch) {
    ASSERT_FALSE(pending_) << "a character written past the last column wraps";
    ASSERT_TRUE(row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= columns_);
    cells_[(row_ - 1) * columns_ + column_ - 1] = Cell{ch, fg_, bg_, blink_};
    if (column_ == columns_) pending_ = true;
    else ++column_;
  }
  void csi(const std::string& params, char final) {
    std::vector<int> n;
    std::string part;
    for (char c : params + ';') {
      if (c == ';') n.push_back(part.empty() ? 0 : std::stoi(part)), part.clear();
      else part += c;
    }
    if (final == 'H') {
      row_ = std::max(n[0], 1);
      column_ = n.size() > 1 ? std::max(n[1], 1) : 1;
      pending_ = false;
    } else if (final == 'C') {
      column_ = std::min(columns_, column_ + std::max(n[0], 1));
      pending_ = false;
    } else if (final == 'm') {
      for (size_t k = 0; k < n.size(); ++k) {
        const int p = n[k];
        if (p == 0) fg_ = 7, bg_ = 0, blink_ = false;
        else if (p == 5) blink_ = true;
        else if (p == 25) blink_ = false;
        else if (p >= 30 && p <= 37) fg_ = kPcOrder[p - 30];
        else if (p >= 90 && p <= 97) fg_ = 8 + kPcOrder[p - 90];
        else if (p >= 40 && p <= 47) bg_ = kPcOrder[p - 40];
        else if (p >= 100 && p <= 107) bg_ = 8 + kPcOrder[p - 100];
        else if ((p == 38 || p == 48) && k + 4 < n.size() && n[k + 1] == 2) {
          const int colour = nearest_standard_colour(Rgb{static_cast<uint8_t>(n[k + 2]),
                                                         static_cast<uint8_t>(n[k + 3]),
                                                         static_cast<uint8_t>(n[k + 4])});
          (p == 38 ? fg_ : bg_) = colour;
          k += 4;
        } else {
          ADD_FAILURE() << "unexpected SGR " << p;
        }
      }
    } else {
      ADD_FAILURE() << "unexpected CSI " << final;
    }
  }
  // SGR's colour order (red, green, blue bits) as the PC's numbers.
  static constexpr int kPcOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int columns_, rows_;
  std::vector<Cell> cells_;
  int row_ = 1, column_ = 1;
  bool pending_ = false;
  int fg_ = 7, bg_ = 0;
  bool blink_ = false;
};

// Grids that change a few cells at a time (letters, blanks and block symbols in random colours,
// some blinking), painted row range by row range and now and then whole: the terminal must show
// every cell of the grid, a blank's colour of ink aside, in both colour depths and whether or
// not the grid's last column is the terminal's.
TEST(CellPainter, TheTerminalShowsEveryCellOfEachGridPainted) {
  uint32_t state = 2027;
  auto next = [&](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  const std::u32string characters = U"  aZ-\u2580\u2584\u2588\u2502\u00A0";
  const int kCharacters = static_cast<int>(characters.size());
  for (ColourDepth depth : {ColourDepth::sixteen, ColourDepth::truecolor}) {
    for (int terminal_columns : {40, 41}) {
      SCOPED_TRACE(std::to_string(terminal_columns) +
                   (depth == ColourDepth::truecolor ? " truecolor" : " sixteen"));
      CellPainter painter(depth);
      ModelTerminal terminal(terminal_columns, 12);
      CellGrid grid = blank_grid(40, 12);
      for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        int first = grid.rows, last = 1;
        for (int change = next(6); change >= 0; --change) {
          const int row = next(grid.rows) + 1, column = next(grid.columns) + 1;
          const int run = next(4) + 1;
          for (int c = column; c < std::min(grid.columns + 1, column + run); ++c) {
            const char32_t ch = characters[static_cast<size_t>(next(kCharacters))];
            grid.cells[(row - 1) * grid.columns + c - 1] =
                ScreenCell{ch, kStandardColours[next(16)], kStandardColours[next(8)], next(5) == 0};
          }
          first = std::min(first, row);
          last = std::max(last, row);
        }
        std::string out;
        if (step % 50 == 0) {
          painter.forget_pen_and_cursor();
          painter.paint(grid, terminal_columns, out);
        } else {
          painter.paint_rows(grid, first, last, terminal_columns, out);
        }
        terminal.feed(out);
        for (int row = 1; row <= grid.rows; ++row) {
          for (int column = 1; column <= grid.columns; ++column) {
            const ScreenCell& want = grid.at(row, column);
            const ModelTerminal::Cell& shown = terminal.at(row, column);
            ASSERT_EQ(shown.ch, want.ch) << row << "," << column;
            ASSERT_EQ(shown.bg, nearest_standard_colour(want.bg)) << row << "," << column;
            if (want.ch != U' ' && want.ch != U'\u00A0') {
              ASSERT_EQ(shown.fg, nearest_standard_colour(want.fg)) << row << "," << column;
              ASSERT_EQ(shown.blink, want.blink) << row << "," << column;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vx::term
