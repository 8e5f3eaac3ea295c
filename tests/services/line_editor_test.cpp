// The line editor without a screen: what each key does to the entry, its position and the
// insert mode.
#include "services/text/line_editor.h"

#include <gtest/gtest.h>

#include "pc/keys.h"

namespace vx {
namespace {

using Step = LineEditor::Step;

// A key that types a character carries it in the first field and leaves the scan code 0. The
// function extended() below does the reverse, with a character of 0 and the scan code in the
// second field.
Key typed(uint8_t ch) {
  return Key{ch, 0};
}
Key extended(uint8_t scan) {
  return Key{0, scan};
}

// The default step of edited also covers keys that change nothing, such as Left at the start, so
// just the rows for Enter and Ctrl+C name another step.
struct EditorCase {
  const char* name;
  LineEditor before;
  Key key;
  LineEditor after;
  Step step = Step::edited;
};

// An entry at its length limit. The rows below use 255 as the position behind its last character.
const std::string kFull(LineEditor::kLongestEntry, 'x');

class LineEditorKeys : public ::testing::TestWithParam<EditorCase> {};

TEST_P(LineEditorKeys, ChangeTheEntryAsAPcDoes) {
  const EditorCase& c = GetParam();
  LineEditor editor = c.before;
  // The parameter is const, so apply() works on a copy. The three fields are then compared one by
  // one, which also catches a key that edits correctly but disturbs the insert mode.
  EXPECT_EQ(editor.apply(c.key), c.step);
  EXPECT_EQ(editor.entry, c.after.entry);
  EXPECT_EQ(editor.position, c.after.position);
  EXPECT_EQ(editor.insert, c.after.insert);
}

// Positions count from 0 and may equal the length. At position 1 of "abc" an 'x' replaces the 'b'
// and gives "axc"; with insert on it pushes "bc" along and gives "axbc". Backspace at 2 and Del at
// 1 both remove the 'b' and end at position 1. A full entry refuses what would lengthen it, but
// typing over its first character still works. Esc empties the entry and leaves the insert mode as
// it was.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEditorKeys,
    ::testing::Values(
        EditorCase{"types_at_the_end", {"ab", 2, false}, typed('c'), {"abc", 3, false}},
        EditorCase{"types_over", {"abc", 1, false}, typed('x'), {"axc", 2, false}},
        EditorCase{"inserts", {"abc", 1, true}, typed('x'), {"axbc", 2, true}},
        EditorCase{"types_high_characters", {"", 0, false}, typed(0xE1), {"\xE1", 1, false}},
        EditorCase{"full_entry_takes_no_more", {kFull, 255, false}, typed('y'), {kFull, 255}},
        EditorCase{"full_entry_inserts_nothing", {kFull, 3, true}, typed('y'), {kFull, 3, true}},
        EditorCase{"full_entry_is_typed_over",
                   {kFull, 0, false},
                   typed('y'),
                   {"y" + kFull.substr(1), 1, false}},
        EditorCase{"left", {"abc", 2, false}, extended(scan::left), {"abc", 1, false}},
        EditorCase{"left_stops_at_the_start", {"abc", 0}, extended(scan::left), {"abc", 0}},
        EditorCase{"right", {"abc", 1, false}, extended(scan::right), {"abc", 2, false}},
        EditorCase{"right_stops_at_the_end", {"abc", 3}, extended(scan::right), {"abc", 3}},
        EditorCase{"home", {"abc", 2, true}, extended(scan::home), {"abc", 0, true}},
        EditorCase{"end", {"abc", 0, false}, extended(scan::end), {"abc", 3, false}},
        EditorCase{"ins_switches_on", {"abc", 1, false}, extended(scan::ins), {"abc", 1, true}},
        EditorCase{"ins_switches_off", {"abc", 1, true}, extended(scan::ins), {"abc", 1, false}},
        EditorCase{"del", {"abc", 1, false}, extended(scan::del), {"ac", 1, false}},
        EditorCase{"del_at_the_end", {"abc", 3, false}, extended(scan::del), {"abc", 3, false}},
        EditorCase{"backspace", {"abc", 2, false}, typed(key::backspace), {"ac", 1, false}},
        EditorCase{"backspace_at_the_start", {"abc", 0}, typed(key::backspace), {"abc", 0}},
        EditorCase{"esc_erases_all", {"abc", 2, true}, typed(key::esc), {"", 0, true}},
        EditorCase{"other_control_keys", {"abc", 1, false}, typed(key::tab), {"abc", 1, false}},
        EditorCase{"other_extended_keys", {"abc", 1, false}, extended(scan::f1), {"abc", 1}},
        EditorCase{"up_changes_nothing", {"abc", 1, false}, extended(scan::up), {"abc", 1}},
        EditorCase{"enter_ends", {"abc", 1, false}, typed(key::enter), {"abc", 1}, Step::entered},
        EditorCase{"ctrl_c_breaks", {"abc", 1}, typed(key::ctrl_c), {"abc", 1}, Step::broken}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
