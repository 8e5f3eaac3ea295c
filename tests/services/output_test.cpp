// The text output rules: items that do not fit, the last column, the window, control characters.
#include <gtest/gtest.h>

#include "tests/support/scripted_host.h"

namespace vx {
namespace {

using testing::row_trimmed;
using testing::ScriptedHost;

// The host must be declared before the machine: members are built in order of declaration, and the
// machine is built from the host.
struct Fixture : ::testing::Test {
  ScriptedHost host;
  Machine m{host, "TEST", ""};
};

using Output = Fixture;

// The 80 blanks fill row 1 without moving to row 2 yet, so the line end moves down just once. If
// the full row wrapped at once, the cursor would end in row 3.
TEST_F(Output, FullLineThenNewLineAdvancesOneRow) {
  m.move_cursor(1, 1);
  m.put_line(std::string(80, ' '));
  EXPECT_EQ(m.cursor_row(), 2);
  EXPECT_EQ(m.cursor_column(), 1);
}

TEST_F(Output, LastColumnDoesNotMoveDownUntilTheNextCharacter) {
  m.move_cursor(5, 80);
  m.put_text("x");
  EXPECT_EQ(m.cursor_row(), 5);
  m.put_text("y");
  EXPECT_EQ(row_trimmed(m, 5), std::string(79, ' ') + "x");
  EXPECT_EQ(row_trimmed(m, 6), "y");
}

// Columns 75 to 80 hold six characters, too few for ten, so the whole item moves to row 4 and
// nothing is left in row 3.
TEST_F(Output, ItemThatDoesNotFitStartsANewLine) {
  m.move_cursor(3, 75);
  m.put_text("abcdefghij");
  EXPECT_EQ(row_trimmed(m, 3), "");
  EXPECT_EQ(row_trimmed(m, 4), "abcdefghij");
  // In column 1 an item longer than a line is written across lines.
  m.move_cursor(10, 1);
  // The 85 characters split into 80 on row 10 and 5 on row 11.
  m.put_text(std::string(85, 'z'));
  EXPECT_EQ(row_trimmed(m, 10), std::string(80, 'z'));
  EXPECT_EQ(row_trimmed(m, 11), "zzzzz");
}

// A number is written with a sign column, blank for zero and above, and a blank after it: " 16 ",
// "-5 " and " 0 " join to the expected row. put_formatted() pads 7 to the two places of the
// picture and ends its line, so the second item starts on row 3.
TEST_F(Output, NumbersAndPictures) {
  m.move_cursor(1, 1);
  m.put_number(16);
  m.put_number(-5);
  m.put_number(0);
  EXPECT_EQ(row_trimmed(m, 1), " 16 -5  0");
  m.move_cursor(2, 1);
  m.put_formatted("##:", 7);
  m.put_formatted("##:", 16);
  EXPECT_EQ(row_trimmed(m, 2), " 7:");
  EXPECT_EQ(row_trimmed(m, 3), "16:");
  EXPECT_EQ(m.cursor_row(), 4);
}

TEST_F(Output, ScrollingStaysInsideTheWindow) {
  m.move_cursor(1, 1);
  m.put_text("title");
  m.move_cursor(25, 1);
  m.put_text("status");
  m.set_text_window(2, 23);
  for (int i = 0; i < 22; ++i) m.put_line("line " + std::to_string(i));
  EXPECT_EQ(m.cursor_row(), 23);
  EXPECT_EQ(row_trimmed(m, 2), "line 1");  // "line 0" scrolled away
  EXPECT_EQ(row_trimmed(m, 22), "line 21");
  EXPECT_EQ(row_trimmed(m, 23), "");
  EXPECT_EQ(row_trimmed(m, 1), "title");
  EXPECT_EQ(row_trimmed(m, 24), "");
  EXPECT_EQ(row_trimmed(m, 25), "status");
}

// Row 24 is the last row of the default window, so the line end scrolls the 'x' up to row 23. The
// row that comes in must take the background in force, 4.
TEST_F(Output, NewRowAfterScrollIsBlankInCurrentColours) {
  m.set_colors(7, 4);
  m.move_cursor(24, 1);
  m.put_line("x");
  EXPECT_EQ(m.screen().cell(24, 1).bg, 4);
  EXPECT_EQ(row_trimmed(m, 23), "x");
}

struct ControlCase {
  const char* name;
  std::string text;  // written at row 5, column 1 of the default window
  std::string row5;  // expected row 5 afterwards
  int row, column;   // expected cursor
};

// Fixture is already a gtest Test, so the parameter comes from WithParamInterface. TestWithParam
// would bring in Test a second time.
class ControlCharacters : public Fixture, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCharacters, Act) {
  const ControlCase& c = GetParam();
  m.move_cursor(5, 1);
  m.put_text(c.text);
  EXPECT_EQ(row_trimmed(m, 5), c.row5);
  EXPECT_EQ(m.cursor_row(), c.row);
  EXPECT_EQ(m.cursor_column(), c.column);
}

// Tab stops are eight columns apart: after 'a' the tab goes to column 9, and from column 9 it goes
// on to 17, so the 'x' leaves the cursor at 18. Line feed and carriage return both go to column 1
// of the next row. In "right_left" two steps left and one right put the cursor on the 'b', which
// 'X' replaces. In "up_down" the row goes 5, 4, 3, 4 while the column stays 2. Codes 0 and 27 are
// written as characters and advance the cursor.
INSTANTIATE_TEST_SUITE_P(Table, ControlCharacters,
                         ::testing::Values(ControlCase{"backspace", "abc\bd", "abd", 5, 4},
                                           ControlCase{"tab", "a\tb", "a       b", 5, 10},
                                           ControlCase{"tab_at_stop", "12345678\tx",
                                                       "12345678        x", 5, 18},
                                           ControlCase{"line_feed", "a\nb", "a", 6, 2},
                                           ControlCase{"carriage_return", "a\rb", "a", 6, 2},
                                           ControlCase{"home", "ab\x0b", "ab", 1, 1},
                                           ControlCase{"right_left", "ab\x1d\x1d\x1cX", "aX", 5, 3},
                                           ControlCase{"up_down", "a\x1e\x1e\x1f", "a", 4, 2},
                                           ControlCase{"glyphs_0_and_27", std::string("\0\x1b", 2),
                                                       std::string("\0\x1b", 2), 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The form feed clears just the window, so row 25 survives, unlike with clear_screen().
TEST_F(Output, BellBeepsAndFormFeedClearsTheWindow) {
  m.move_cursor(25, 1);
  m.put_text("kept");
  m.move_cursor(5, 1);
  m.put_text("gone\a\x0c");
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(row_trimmed(m, 5), "");
  EXPECT_EQ(row_trimmed(m, 25), "kept");
  EXPECT_EQ(m.cursor_row(), 1);
}

// A foreground of 17 is kept as colour 1 with the blink flag set, and a background of 11 loses its
// 8 and is kept as 3. The cell holds these shown values, not the arguments.
TEST_F(Output, ColoursAsShown) {
  m.set_colors(17, 11);  // blinking blue on a background shown as cyan
  m.move_cursor(1, 1);
  m.put_text("x");
  const TextCell& cell = m.screen().cell(1, 1);
  EXPECT_EQ(cell.fg, 1);
  EXPECT_EQ(cell.bg, 3);
  EXPECT_TRUE(cell.blink);
  m.set_colors(15);  // background unchanged
  m.put_text("y");
  EXPECT_EQ(m.screen().cell(1, 2).fg, 15);
  EXPECT_EQ(m.screen().cell(1, 2).bg, 3);
}

// Row 1 is outside the window and stays, but row 25 is cleared although it is outside too. The
// cleared cells take the new background, and the cursor goes to the window's first row.
TEST_F(Output, ClearScreenBlanksWindowAndRow25) {
  m.move_cursor(25, 1);
  m.put_text("x");
  m.move_cursor(1, 1);
  m.put_text("title");
  m.set_text_window(2, 23);
  m.set_colors(7, 1);
  m.clear_screen();
  EXPECT_EQ(row_trimmed(m, 1), "title");
  EXPECT_EQ(row_trimmed(m, 25), "");
  EXPECT_EQ(m.screen().cell(10, 1).bg, 1);
  EXPECT_EQ(m.cursor_row(), 2);
}

TEST_F(Output, ArgumentsOutOfRangeFailWithError5) {
  // Turns an operation into its error number, or 0 when it succeeds. An exception of another type
  // passes through and fails the test.
  auto error_of = [](auto&& operation) {
    try {
      operation();
    } catch (const ServiceError& e) {
      return e.number;
    }
    return 0;
  };
  EXPECT_EQ(error_of([&] { m.set_colors(32, 0); }), 5);
  EXPECT_EQ(error_of([&] { m.set_colors(7, 16); }), 5);
  EXPECT_EQ(error_of([&] { m.set_colors(-1); }), 5);
  EXPECT_EQ(error_of([&] { m.move_cursor(0, 1); }), 5);
  EXPECT_EQ(error_of([&] { m.move_cursor(1, 81); }), 5);
  // The default window ends at row 24, yet row 25 can be reached, and column 80 is still in range.
  EXPECT_EQ(error_of([&] { m.move_cursor(25, 80); }), 0);
  EXPECT_EQ(error_of([&] { m.set_text_window(5, 4); }), 5);
  EXPECT_EQ(error_of([&] { m.set_text_window(1, 26); }), 5);
  EXPECT_EQ(error_of([&] { m.set_text_width(60); }), 5);
  m.set_text_window(2, 23);
  EXPECT_EQ(error_of([&] { m.move_cursor(1, 1); }), 5);  // outside the window
  EXPECT_EQ(error_of([&] { m.move_cursor(24, 1); }), 5);
}

// Setting the width already in force must leave both text and window alone; a real change clears
// the text and drops the window.
TEST_F(Output, TextWidthChangeClearsAndResetsTheWindow) {
  m.set_text_window(2, 23);
  m.put_text("x");
  m.set_text_width(80);  // already 80: nothing happens
  EXPECT_EQ(row_trimmed(m, 2), "x");
  m.set_text_width(40);
  EXPECT_EQ(m.screen().columns, 40);
  EXPECT_EQ(row_trimmed(m, 2), "");
  // This call is itself the check: with the window still ending at row 23 it would throw and fail
  // the test.
  m.move_cursor(24, 1);  // the window is rows 1 to 24 again
}

// The clock function reads a local variable by reference, so the test moves time by assigning to
// it. One tick is about 0.055 s, and a reading may lag the real time by up to a tick but never
// lead it.
TEST(Clock, AdvancesInStepsOfTheSystemClock) {
  ScriptedHost host;
  double now = 3661.5;
  Machine m(host, "TEST", "", [&] { return now; });
  float first = m.clock_seconds();
  EXPECT_NEAR(first, 3661.5, 1.0 / 18.2);
  EXPECT_LE(first, 3661.5f);
  now += 0.01;  // less than one tick of 1/18.2 s
  float second = m.clock_seconds();
  // Whether 0.01 s crosses a tick depends on where the first reading fell, so both outcomes are
  // allowed: the same value or a step of a full tick. The later time is half a second on, about
  // nine ticks, and must read higher.
  EXPECT_TRUE(second == first || second - first > 0.05f);
  now = 3662.0;
  EXPECT_GT(m.clock_seconds(), first);
}

}  // namespace
}  // namespace vx
