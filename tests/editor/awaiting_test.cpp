// What the editors tell the host they wait for, wait by wait, through a whole run of each: the
// page's on-screen keys follow it, so a wrong kind leaves a phone with keys that cannot answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_host.h"
#include "tile16/tile16.h"
#include "tile4/tile4.h"

namespace {

using vx::Awaiting;

struct Case {
  const char* name;
  bool tile4;
  const char* argument;
  std::string keys;
  std::vector<Awaiting> awaited;
  bool redirected = true;
};

std::vector<Awaiting> run_case(const Case& c) {
  if (c.tile4) {
    vx::testing::ScriptedRun<tile4::Tile4> t("TILE4", c.argument);
    t.host.set_redirected(c.redirected);
    t.host.add_keys(c.keys);
    t.run();
    return t.host.awaited;
  }
  vx::testing::ScriptedRun<tile16::Tile16> t("TILE16", c.argument);
  t.host.set_redirected(c.redirected);
  t.host.add_keys(c.keys);
  t.run();
  return t.host.awaited;
}

TEST(Awaiting, EachWaitOfARunSaysWhatItWaitsFor) {
  const Case cases[] = {
      // The height, the grid, the save question, the file name (broken off, so that nothing is
      // written), then any key.
      {"TILE16's typical run", false, "8", "3\rr\r\033Yout.bas\x03x",
       {Awaiting::number, Awaiting::grid, Awaiting::yes_no, Awaiting::line, Awaiting::any_key},
       false},
      {"TILE16 declining to save", false, "9", "2\r\033N",
       {Awaiting::number, Awaiting::grid, Awaiting::yes_no}},
      // Ctrl+C at the prompt breaks off and asks for any key (nobody redirected the console).
      {"TILE16 broken off at the prompt", false, "8", "\x03x",
       {Awaiting::number, Awaiting::any_key}, false},
      // Mode 1 asks the rows and the palette, both numbers.
      {"TILE4 mode 1", true, "1", "2\r1\r \r\033Yx.bas",
       {Awaiting::number, Awaiting::grid, Awaiting::yes_no, Awaiting::line}},
      {"TILE4 mode 2, a second pattern", true, "2", "2\r\033NY2\r",
       {Awaiting::number, Awaiting::grid, Awaiting::yes_no, Awaiting::number, Awaiting::grid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_case(c), c.awaited);
  }
}

}  // namespace
