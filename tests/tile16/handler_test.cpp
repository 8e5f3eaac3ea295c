// The handler on the way out of a refused mode: one beep, the card message, status 0, and the
// editor screen never drawn.
#include <gtest/gtest.h>

#include "tests/support/scripted_host.h"
#include "tile16/tile16.h"

namespace {

using vx::testing::row_trimmed;

TEST(Handler, Mode10BeepsOnceAndNamesTheVgaCard) {
  vx::testing::ScriptedRun<tile16::Tile16> t("TILE16", "10");
  int graphics_screens = 0;
  t.host.on_present = [&](const vx::Frame& frame) { graphics_screens += !frame.is_text(); };
  t.host.add_keys("1\r");
  EXPECT_EQ(t.run(), 0);
  EXPECT_EQ(t.host.beeps, 1);
  EXPECT_EQ(graphics_screens, 0);
  EXPECT_EQ(t.machine.screen_mode(), 0);
  EXPECT_EQ(row_trimmed(t.machine, 3),
            "You do not have the proper graphics card to run this option. VGA required");
  EXPECT_EQ(row_trimmed(t.machine, 4), "Try using the EGA modes 7, 8, or 9.");
}

}  // namespace
