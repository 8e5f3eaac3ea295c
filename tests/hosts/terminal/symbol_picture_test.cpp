// Graphics screens as block symbols: colours where the pixels are, and text written on the
// graphics screen shown as text.
#include "services/hosts/terminal/symbol_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "services/machine.h"
#include "services/hosts/terminal/pen.h"

namespace vx::term {
namespace {

class NoHost final : public Host {
 public:
  void present(const Frame&) override {}
  std::optional<Event> next_event(int) override { throw InputEnded{}; }
  void beep() override {}
  bool console_redirected() const override { return true; }
  void shutdown(const Frame&) override {}
};

std::u32string row_text(const CellGrid& grid, int row) {
  std::u32string text;
  for (int c = 1; c <= grid.columns; ++c) text += grid.at(row, c).ch;
  return text;
}

// Renders the screen with the picture kept from before and with a fresh one: every row's text
// and every cell must be the same.
testing::AssertionResult shows_as_fresh(SymbolPicture& picture, const Frame& screen, int columns,
                                        int rows) {
  const CellGrid shown = picture.render(screen, columns, rows);
  SymbolPicture fresh;
  const CellGrid& expected = fresh.render(screen, columns, rows);
  for (int row = 1; row <= rows; ++row) {
    if (row_text(shown, row) != row_text(expected, row))
      return testing::AssertionFailure() << "the text of row " << row << " differs";
    for (int column = 1; column <= columns; ++column)
      if (!(shown.at(row, column) == expected.at(row, column)))
        return testing::AssertionFailure() << "cell " << row << "," << column << " differs";
  }
  return testing::AssertionSuccess();
}

// The colours shown in the top and bottom halves of a cell drawn as a half block or as a blank.
std::pair<int, int> halves(const ScreenCell& cell) {
  const int fg = nearest_standard_colour(cell.fg), bg = nearest_standard_colour(cell.bg);
  if (cell.ch == U'\u2580') return {fg, bg};
  if (cell.ch == U'\u2584') return {bg, fg};
  if (cell.ch == U'\u2588') return {fg, fg};
  if (cell.ch == U' ') return {bg, bg};
  return {-1, -1};
}

struct TextCase {
  int mode;
  int column;  // where the machine writes
  std::string text;
  int columns;  // the terminal's cells
  int rows;
  int first_cell;           // the terminal cell where that text column starts
  std::u32string expected;  // from there on
};

TEST(SymbolPicture, TextOnAGraphicsScreenStaysText) {
  const std::vector<TextCase> cases = {
      {8, 13, "Pattern Bytes", 80, 25, 13, U"Pattern Bytes"},
      {9, 53, "Pattern View", 80, 25, 53, U"Pattern View"},
      {2, 1, "Palette 1", 80, 25, 1, U"Palette 1"},
      // 40 columns over 80 terminal cells: each character, then a blank.
      {7, 4, "Pattern", 80, 25, 7, U"P a t t e r n "},
      {1, 2, "CGA", 80, 25, 3, U"C G A "},
      // A larger terminal: where each text cell takes two terminal cells, the same; where text
      // cells take one or two, words are written together from where they start.
      {8, 13, "Pattern Bytes", 160, 50, 25, U"P a t t e r n   B y t e s "},
      {8, 13, "Pattern Bytes", 120, 39, 19, U"Pattern Bytes      "},
      {9, 53, "Pattern View", 200, 60, 131, U"Pattern View                  "},
      {7, 4, "Pattern", 120, 39, 10, U"P  a  t  t  e  r  n  "},
      {7, 4, "Pattern", 100, 39, 8, U"Pattern           "},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " on " + std::to_string(c.columns));
    NoHost host;
    Machine machine(host, "TEST", "");
    machine.set_screen_mode(c.mode);
    machine.move_cursor(1, c.column);
    machine.put_text(c.text);
    SymbolPicture picture;
    const CellGrid& grid = picture.render(machine.screen(), c.columns, c.rows);
    const std::u32string row = row_text(grid, 1);
    EXPECT_EQ(row.substr(c.first_cell - 1, c.expected.size()), c.expected);
    // Nothing else on the row, and no piece of a letter on the row below.
    EXPECT_EQ(row.substr(0, c.first_cell - 1), std::u32string(c.first_cell - 1, U' '));
    EXPECT_EQ(row.substr(c.first_cell - 1 + c.expected.size()),
              std::u32string(c.columns - c.first_cell + 1 - c.expected.size(), U' '));
    EXPECT_EQ(row_text(grid, 2), std::u32string(c.columns, U' '));
    // The text colour of the mode (white in all of these), on black.
    const ScreenCell& letter = grid.at(1, c.first_cell);
    EXPECT_EQ(nearest_standard_colour(letter.fg), 15);
    EXPECT_EQ(nearest_standard_colour(letter.bg), 0);
  }
}

TEST(SymbolPicture, BlackLettersOnABoxStayText) {
  // The editors' legends: a box of the colour, its letter drawn into it by exclusive or.
  NoHost host;
  Machine machine(host, "TEST", "");
  machine.set_screen_mode(8);
  machine.fill_box(0, 0, 15, 7, 7);
  machine.set_colors(128 + 7);
  machine.move_cursor(1, 1);
  machine.put_text("bB");
  SymbolPicture picture;
  const CellGrid& grid = picture.render(machine.screen(), 80, 25);
  EXPECT_EQ(row_text(grid, 1).substr(0, 2), U"bB");
  EXPECT_EQ(nearest_standard_colour(grid.at(1, 1).fg), 0);
  EXPECT_EQ(nearest_standard_colour(grid.at(1, 1).bg), 7);
}

TEST(SymbolPicture, AreasShowTheirColours) {
  NoHost host;
  Machine machine(host, "TEST", "");
  machine.set_screen_mode(8);
  machine.fill_box(0, 0, 15, 3, 4);       // the top halves of cells (1, 1) and (1, 2)
  machine.fill_box(80, 40, 159, 79, 14);  // cells (6..10, 11..20)
  SymbolPicture picture;
  const CellGrid& grid = picture.render(machine.screen(), 80, 25);
  EXPECT_EQ(halves(grid.at(1, 1)), std::make_pair(4, 0));
  EXPECT_EQ(halves(grid.at(1, 2)), std::make_pair(4, 0));
  EXPECT_EQ(halves(grid.at(1, 3)), std::make_pair(0, 0));
  for (int row = 6; row <= 10; ++row)
    for (int column = 11; column <= 20; ++column)
      EXPECT_EQ(halves(grid.at(row, column)), std::make_pair(14, 14)) << row << "," << column;
}

TEST(SymbolPicture, AChangeReachesTheRowsItTouchesAndNoOthers) {
  NoHost host;
  Machine machine(host, "TEST", "");
  machine.set_screen_mode(9);
  machine.move_cursor(5, 1);
  machine.put_text("Before");
  SymbolPicture picture;
  const CellGrid first = picture.render(machine.screen(), 80, 25);
  machine.fill_box(0, 14 * 9, 639, 14 * 11 - 1, 2);  // rows 10 and 11
  const CellGrid& second = picture.render(machine.screen(), 80, 25);
  for (int row = 1; row <= 25; ++row) {
    const bool changed = row == 10 || row == 11;
    EXPECT_EQ(row_text(second, row) != row_text(first, row) ||
                  second.at(row, 40).bg != first.at(row, 40).bg,
              changed)
        << row;
  }
  EXPECT_EQ(row_text(second, 5).substr(0, 6), U"Before");
  EXPECT_EQ(halves(second.at(10, 40)), std::make_pair(2, 2));
}

// A blinking box turns a band back and forth between two pictures; the bands kept from before
// must give what a fresh conversion gives, also after other bands changed in between.
TEST(SymbolPicture, ABandThatComesBackShowsWhatAFreshConversionShows) {
  NoHost host;
  Machine machine(host, "TEST", "");
  machine.set_screen_mode(8);
  machine.move_cursor(3, 1);
  machine.put_text("Blink");
  SymbolPicture picture;
  for (int turn = 0; turn < 6; ++turn) {
    SCOPED_TRACE(turn);
    machine.draw_box(44, 23, 54, 31, turn % 2 == 0 ? 15 : 0);  // the cursor box on and off
    if (turn == 3) machine.fill_box(300, 100, 400, 150, 4);  // another band changes too
    const CellGrid shown = picture.render(machine.screen(), 100, 30);
    SymbolPicture fresh;
    const CellGrid& expected = fresh.render(machine.screen(), 100, 30);
    // What shows: the character, its background, and its colour where it has ink.
    const auto look = [](const ScreenCell& cell) {
      return std::make_tuple(cell.ch, cell.bg, cell.ch == U' ' ? Rgb{} : cell.fg);
    };
    for (int row = 1; row <= 30; ++row)
      for (int column = 1; column <= 100; ++column)
        ASSERT_EQ(look(shown.at(row, column)), look(expected.at(row, column)))
            << row << "," << column;
  }
}

TEST(SymbolPicture, RowsOfCellsThatDoNotDivideThePixelsAreConvertedApartAsWhole) {
  // 200 pixel rows over 39 rows of cells: a change converted alone gives the cells that the
  // whole picture converted at once gives.
  for (int mode : {8, 9}) {
    SCOPED_TRACE(mode);
    NoHost host;
    Machine machine(host, "TEST", "");
    machine.set_screen_mode(mode);
    machine.move_cursor(5, 1);
    machine.put_text("Before");
    machine.draw_box(300, 20, 600, 140, 15);
    SymbolPicture picture;
    const CellGrid before = picture.render(machine.screen(), 120, 39);
    machine.fill_box(10, 61, 200, 83, 4);
    machine.draw_box(400, 50, 420, 57, 14);
    const CellGrid after = picture.render(machine.screen(), 120, 39);
    SymbolPicture whole;
    const CellGrid& expected = whole.render(machine.screen(), 120, 39);
    int changed = 0;
    for (int row = 1; row <= 39; ++row) {
      EXPECT_EQ(row_text(after, row), row_text(expected, row)) << row;
      for (int column = 1; column <= 120; ++column)
        EXPECT_EQ(after.at(row, column), expected.at(row, column)) << row << "," << column;
      changed += row_text(after, row) != row_text(before, row);
    }
    EXPECT_GT(changed, 0);
  }
}

// A small change is converted alone, in a rectangle of cells around it: what it gives is what
// converting the whole picture gives, at any size of terminal (also where the cells do not
// divide the picture's columns evenly), and the rows said to have changed hold every change.
TEST(SymbolPicture, ASmallChangeGivesWhatTheWholePictureGives) {
  struct Size {
    int columns, rows;
  };
  for (Size size : {Size{80, 25}, Size{400, 120}, Size{100, 30}, Size{79, 24}}) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    NoHost host;
    Machine machine(host, "TEST", "");
    machine.set_screen_mode(8);
    machine.move_cursor(5, 1);
    machine.put_text("Pattern");
    machine.draw_box(80, 20, 220, 100, 7);
    SymbolPicture picture;
    CellGrid before = picture.render(machine.screen(), size.columns, size.rows);
    // A cursor box steps along a row of the grid, and a colour goes into one cell.
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE(step);
      machine.draw_box(82 + step * 16, 22, 97 + step * 16, 30, 0);
      machine.draw_box(98 + step * 16, 22, 113 + step * 16, 30, 15);
      if (step == 2) machine.fill_box(131, 41, 144, 47, 12);
      const CellGrid after = picture.render(machine.screen(), size.columns, size.rows);
      SymbolPicture whole;
      const CellGrid& expected = whole.render(machine.screen(), size.columns, size.rows);
      for (int row = 1; row <= size.rows; ++row) {
        const bool may_change =
            row >= picture.first_changed_row() && row <= picture.last_changed_row();
        for (int column = 1; column <= size.columns; ++column) {
          ASSERT_EQ(after.at(row, column), expected.at(row, column)) << row << "," << column;
          if (!may_change) {
            ASSERT_EQ(after.at(row, column), before.at(row, column)) << row << "," << column;
          }
        }
      }
      before = after;
    }
  }
}

// What the text cells hold is kept from one picture to the next: text that is written over,
// rubbed out or boxed in later must show as a fresh conversion of the same screen shows it, at
// one terminal cell a text cell and where text cells take one or two.
TEST(SymbolPicture, TextThatChangesShowsWhatAFreshConversionShows) {
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{120, 39}}) {
    SCOPED_TRACE(columns);
    NoHost host;
    Machine machine(host, "TEST", "");
    machine.set_screen_mode(9);
    SymbolPicture picture;
    const std::vector<std::function<void()>> steps = {
        [&] { machine.move_cursor(4, 10), machine.put_text("Pattern Bytes"); },
        [&] { machine.move_cursor(4, 13), machine.put_text("XY"); },
        [&] { machine.fill_box(8 * 11, 14 * 3, 8 * 13 - 1, 14 * 4 - 1, 0); },  // rubs out "at"
        [&] { machine.draw_box(8 * 9, 14 * 3 + 2, 8 * 15, 14 * 4 - 3, 14); },  // a box over it
        [&] { machine.fill_box(0, 14 * 3, 639, 14 * 4 - 1, 0); },
        [&] { machine.move_cursor(4, 12), machine.put_text("again"); },
    };
    for (size_t step = 0; step < steps.size(); ++step) {
      SCOPED_TRACE(step);
      steps[step]();
      ASSERT_TRUE(shows_as_fresh(picture, machine.screen(), columns, rows));
    }
    // Text cells take one or one and a half terminal cells: the word is written together.
    const CellGrid& last = picture.render(machine.screen(), columns, rows);
    bool shown = false;
    for (int row = 1; row <= rows; ++row)
      shown = shown || row_text(last, row).find(U"again") != std::u32string::npos;
    EXPECT_TRUE(shown);
  }
}

// Boxes, lines, fills and text, drawn at places from a fixed pseudo-random sequence: after each,
// the picture kept from before must show what a fresh conversion of the same screen shows, in
// the graphics modes' three kinds of text cell and at sizes where a text cell takes one terminal
// cell, one or two, and two.
TEST(SymbolPicture, AnyChangeShowsWhatAFreshConversionShows) {
  uint32_t state = 12345;
  auto next = [&](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  const std::vector<std::string> words = {"Pattern", "Bytes",        "a",  "Tile View",
                                          "- _ -",   "\xB0\xB1\xDB", "ok", "Hello world"};
  for (int mode : {1, 8, 9}) {
    for (const auto& [columns, rows] :
         {std::pair{80, 25}, std::pair{120, 39}, std::pair{160, 50}}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " on " + std::to_string(columns));
      NoHost host;
      Machine machine(host, "TEST", "");
      machine.set_screen_mode(mode);
      const Frame& screen = machine.screen();
      const int w = screen.width_px, h = screen.height_px;
      SymbolPicture picture;
      picture.render(screen, columns, rows);
      for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        const int x = next(w), y = next(h);
        const int x2 = std::min(w - 1, x + next(w / 4) + 1);
        const int y2 = std::min(h - 1, y + next(h / 4) + 1);
        const int colour = next(screen.colours);
        switch (next(5)) {
          case 0: machine.fill_box(x, y, x2, y2, colour); break;
          case 1: machine.draw_box(x, y, x2, y2, colour); break;
          case 2: machine.draw_line(x, y, next(w), next(h), colour); break;
          default:
            machine.set_colors(next(2) ? screen.colours - 1 : colour);
            machine.move_cursor(next(screen.rows) + 1, next(screen.columns - 12) + 1);
            machine.put_text(words[static_cast<size_t>(next(static_cast<int>(words.size())))]);
        }
        ASSERT_TRUE(shows_as_fresh(picture, screen, columns, rows));
      }
    }
  }
}

}  // namespace
}  // namespace vx::term
