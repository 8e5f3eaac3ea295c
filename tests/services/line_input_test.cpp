// Keys and line input: the editing keys, numbers, texts, the re-prompts and Ctrl+C.
#include <gtest/gtest.h>

#include "tests/support/scripted_host.h"

namespace vx {
namespace {

using testing::row_trimmed;
using testing::ScriptedHost;

// The keys are the whole script, including a second entry where the first is refused; the value is
// what the call finally returns.
struct NumberCase {
  std::string keys;
  int value;
};

class InputInteger : public ::testing::TestWithParam<NumberCase> {};

TEST_P(InputInteger, ReadsTheNumber) {
  ScriptedHost host(GetParam().keys);
  Machine m(host, "TEST", "");
  EXPECT_EQ(m.input_integer(), GetParam().value);
}

// Halves go to the even neighbour: 7.5 gives 8, but 6.5 gives 6, -2.5 gives -2 and .5 gives 0.
// Enter alone reads as 0. In the rows with two entries the first must be refused: 12a has trailing
// text, -32769 is one below the 16-bit range and 1e400 is too large for a double. The cases are
// named by index because the keys hold characters that a test name may not.
INSTANTIATE_TEST_SUITE_P(Table, InputInteger,
                         ::testing::Values(NumberCase{"7.5\r", 8}, NumberCase{"6.5\r", 6},
                                           NumberCase{"-2.5\r", -2}, NumberCase{"\r", 0},
                                           NumberCase{"  12  \r", 12}, NumberCase{"+3\r", 3},
                                           NumberCase{".5\r", 0}, NumberCase{"1e3\r", 1000},
                                           NumberCase{"32767\r", 32767},
                                           NumberCase{"-32768\r", -32768},
                                           NumberCase{"12a\r5\r", 5}, NumberCase{"-32769\r1\r", 1},
                                           NumberCase{"1e400\r2\r", 2}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The entry starts in column 30 of row 3, hence 29 blanks before it. Row 4 stays empty, the
// message takes row 5, and the new entry starts at column 1 of row 6, so the final Enter leaves
// the cursor in row 7.
TEST(InputInteger, RedoFromStartTwoRowsBelowTheEntry) {
  ScriptedHost host("12a\r4\r");
  Machine m(host, "TEST", "");
  m.move_cursor(3, 30);
  EXPECT_EQ(m.input_integer(), 4);
  EXPECT_EQ(row_trimmed(m, 3), std::string(29, ' ') + "12a");
  EXPECT_EQ(row_trimmed(m, 4), "");
  EXPECT_EQ(row_trimmed(m, 5), "Redo from start");
  EXPECT_EQ(row_trimmed(m, 6), "4");
  EXPECT_EQ(m.cursor_row(), 7);
}

// 40000 is a valid number above 32767, so it gets a message of its own first. That extra line
// moves the new entry down to row 7, one row lower than after plain bad text.
TEST(InputInteger, OverflowThenRedoFromStart) {
  ScriptedHost host("40000\r4\r");
  Machine m(host, "TEST", "");
  m.move_cursor(3, 1);
  EXPECT_EQ(m.input_integer(), 4);
  EXPECT_EQ(row_trimmed(m, 5), "Overflow");
  EXPECT_EQ(row_trimmed(m, 6), "Redo from start");
  EXPECT_EQ(row_trimmed(m, 7), "4");
}

// The echo lands at the cursor's cell, row first and then column, and the cursor is hidden again
// once the entry has been read.
TEST(InputInteger, EchoesInTheCurrentColours) {
  ScriptedHost host("9\r");
  Machine m(host, "TEST", "");
  m.set_colors(11, 0);
  m.move_cursor(2, 5);
  m.input_integer();
  EXPECT_EQ(m.screen().cell(2, 5).ch, '9');
  EXPECT_EQ(m.screen().cell(2, 5).fg, 11);
  EXPECT_FALSE(m.screen().cursor_visible);
}

// The keys are a std::string because extended keys contain a zero byte, which would end a C string
// early.
struct EditCase {
  const char* name;
  std::string keys;
  std::string text;
};

class LineEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditing, EditsTheEntry) {
  ScriptedHost host(GetParam().keys);
  Machine m(host, "TEST", "");
  m.move_cursor(1, 1);
  EXPECT_EQ(m.input_text(), GetParam().text);
}

// An extended key is a zero byte and a scan code, so those scripts give their length explicitly:
// "abc", two Left keys, 'x' and Enter make 9 bytes. There the two Lefts step back onto the 'b' and
// 'x' replaces it, giving "axc". Quotes let a text contain a comma, while a bare comma, or text
// behind the closing quote, refuses the entry and the next one is read.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEditing,
    ::testing::Values(EditCase{"backspace", "abc\bd\r", "abd"},
                      EditCase{"escape_erases_all", "abc\x1bxy\r", "xy"},
                      EditCase{"left_overwrites", std::string("abc\0K\0Kx\r", 9), "axc"},
                      EditCase{"insert_mode", std::string("abc\0G\0Rx\r", 9), "xabc"},
                      EditCase{"home_end", std::string("abc\0Gx\0Oy\r", 10), "xbcy"},
                      EditCase{"delete", std::string("abc\0G\0S\r", 8), "bc"},
                      EditCase{"right_stops_at_end", std::string("ab\0M\0Mc\r", 8), "abc"},
                      EditCase{"blanks_dropped", "  my file.bas  \r", "my file.bas"},
                      EditCase{"quoted", "\"a, b\"\r", "a, b"},
                      EditCase{"unclosed_quote", "\"abc \r", "abc"},
                      EditCase{"comma_redo", "a,b\rok\r", "ok"},
                      EditCase{"text_after_quote_redo", "\"a\"b\rok\r", "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the screen as well as the result: the two erased characters must also disappear from the
// row.
TEST(LineEditing, BackspaceErasesOnTheScreen) {
  ScriptedHost host("abc\b\b\r");
  Machine m(host, "TEST", "");
  m.move_cursor(1, 1);
  EXPECT_EQ(m.input_text(), "a");
  EXPECT_EQ(row_trimmed(m, 1), "a");
}

TEST(LineInput, CtrlCWritesBreakAndEnds) {
  ScriptedHost host("12\x03");
  Machine m(host, "TEST", "");
  // Ctrl+C has to leave input_integer() without returning to the lambda, so the failure line is
  // reached only if input carries on. The run ends with status 0, and the break text follows
  // directly on the echoed "12".
  int status = m.run([](Machine& mm) {
    mm.move_cursor(1, 1);
    mm.input_integer();
    ADD_FAILURE() << "input went on after Ctrl+C";
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(row_trimmed(m, 1), "12*Break*");
}

// The seven bytes are Up, F1, 'a' and Down. wait_key() hands out an extended key in two calls,
// first the zero byte and then the scan code, while poll_key() returns both bytes in one string.
TEST(Keys, ExtendedKeysLeaveTheirScanCodeForTheNextWait) {
  ScriptedHost host(std::string("\0H\0;a\0P", 7));
  Machine m(host, "TEST", "");
  EXPECT_EQ(m.wait_key(), std::string(1, '\0'));
  EXPECT_EQ(m.wait_key(), "H");
  EXPECT_EQ(m.wait_key(), std::string(1, '\0'));
  EXPECT_EQ(m.wait_key(), ";");  // F1
  EXPECT_EQ(m.poll_key(), "a");
  EXPECT_EQ(m.poll_key(), std::string("\0P", 2));
}

// With an empty script there is no key to wait for, so the wait must throw instead of returning.
TEST(Keys, EndOfInputEndsTheRun) {
  ScriptedHost host("");
  Machine m(host, "TEST", "");
  EXPECT_THROW(m.wait_key(), InputEnded);
}

}  // namespace
}  // namespace vx
