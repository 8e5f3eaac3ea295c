// The editing loops' wait: whatever ends it, the cursor box is erased and the event handed back
// as it came; the box is drawn in the loop's colour at once.
#include "editor/blinking_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scripted_host.h"

namespace {

using namespace std::literals;

struct Case {
  std::string_view keys;
  std::string_view key;
};

class Wait : public ::testing::TestWithParam<Case> {};

TEST_P(Wait, ErasesTheBoxAndHandsBackTheKey) {
  vx::testing::ScriptedHost host;
  vx::Machine m(host, "TEST", "", host.time_of_day());
  host.idle(0.05, 3);  // polls that find nothing, too soon for the blink to change
  host.add_keys(GetParam().keys);
  std::vector<int> drawn;
  const editor::EditEvent event =
      editor::wait_with_blinking_cursor(m, 9, [&](int colour) { drawn.push_back(colour); });
  EXPECT_EQ(event.kind, editor::EditEvent::Kind::key);
  EXPECT_EQ(event.key, GetParam().key);
  EXPECT_EQ(drawn, (std::vector<int>{9, 0}));
}

INSTANTIATE_TEST_SUITE_P(Keys, Wait,
                         ::testing::Values(Case{"\x1B", "\x1B"}, Case{"x", "x"},
                                           Case{"\0M"sv, "\0M"sv}, Case{"\0;"sv, "\0;"sv}));

}  // namespace
