// The failure mechanism: the handler, the default failure path and the end of the program.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/scripted_host.h"

namespace vx {
namespace {

using testing::row_trimmed;
using testing::ScriptedHost;

TEST(DefaultFailure, WritesTheMessageAndEndsWithoutWaitingWhenRedirected) {
  ScriptedHost host("", /*redirected=*/true);
  Machine m(host, "TILE4", "");
  int status = m.run([](Machine& mm) {
    mm.move_cursor(5, 1);
    mm.put_text("Enter a filename and extension: ");
    mm.open_output("");
  });
  EXPECT_EQ(status, 1);  // a failure is a failure
  std::string line = row_trimmed(m, 6);
  EXPECT_EQ(line.substr(0, 54), "Bad file name or number in module TILE4    at address ");
  ASSERT_EQ(line.size(), 63u);
  EXPECT_EQ(line[58], ':');
  EXPECT_EQ(row_trimmed(m, 7), "");
}

TEST(DefaultFailure, WaitsForAKeyOnAConsole) {
  ScriptedHost host("x", /*redirected=*/false);
  host.keys_come_late = true;
  Machine m(host, "TILE16", "");
  int status = m.run([](Machine& mm) { mm.set_colors(99); });
  EXPECT_EQ(status, 1);  // a failure is a failure
  EXPECT_EQ(row_trimmed(m, 2).substr(0, 44), "Illegal function call in module TILE16   at ");
  EXPECT_EQ(row_trimmed(m, 4), "Hit any key to return to system");
}

TEST(Handler, RunsInsteadOfTheDefaultPathAndKnowsTheError) {
  ScriptedHost host;
  Machine m(host, "TILE16", "");
  int seen = 0;
  int status = m.run([&](Machine& mm) {
    mm.set_error_handler([&] {
      seen = mm.error_number();
      mm.move_cursor(3, 1);
      mm.put_line("handled");
      // Ends the run from inside the handler; run() still returns, with status 0.
      mm.end_program();
    });
    mm.open_output("/nonexistent-dir/x");
  });
  EXPECT_EQ(status, 0);
  // 76 is the error for a path whose directory does not exist.
  EXPECT_EQ(seen, 76);
  EXPECT_EQ(row_trimmed(m, 3), "handled");
}

TEST(Handler, RunsWhileTheFailedProgramsStateStillExists) {
  // The handler runs where the operation failed, so what the program holds is still alive (the
  // sanitizer build catches a handler that runs after that state is gone).
  ScriptedHost host;
  Machine m(host, "TILE16", "");
  m.run([](Machine& mm) {
    auto state = std::make_unique<std::string>("state of the program");
    mm.set_error_handler([&] {
      mm.move_cursor(3, 1);
      // Reads a local of the running program through a reference, so unwinding that program before
      // the handler runs would leave it dangling.
      mm.put_line(*state);
      mm.end_program();
    });
    mm.set_screen_mode(10);
  });
  EXPECT_EQ(row_trimmed(m, 3), "state of the program");
}

TEST(Handler, AFailureInsideTheHandlerTakesTheDefaultPath) {
  ScriptedHost host;
  Machine m(host, "TILE16", "");
  int status = m.run([](Machine& mm) {
    mm.set_error_handler([&] { mm.move_cursor(0, 0); });
    mm.set_colors(99);
  });
  EXPECT_EQ(status, 1);  // a failure is a failure
  EXPECT_EQ(row_trimmed(m, 2).substr(0, 21), "Illegal function call");
}

TEST(EndProgram, LeavesTheTextScreenAsItIs) {
  ScriptedHost host;
  Machine m(host, "TILE16", "");
  m.run([](Machine& mm) {
    mm.move_cursor(4, 1);
    mm.put_text("stays");
  });
  EXPECT_EQ(row_trimmed(m, 4), "stays");
}

TEST(EndProgram, RestoresTheTextModeFoundAtStart) {
  ScriptedHost host;
  Machine m(host, "TILE16", "");
  m.run([](Machine& mm) { mm.set_screen_mode(9); });
  EXPECT_EQ(m.screen_mode(), 0);
  // Mode 0 alone does not settle the width, so the columns are checked too.
  EXPECT_EQ(m.screen().columns, 80);
}

}  // namespace
}  // namespace vx
