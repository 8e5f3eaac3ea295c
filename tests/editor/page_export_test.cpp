// The exports and the check of the code screen's pattern, as the page asks for them: the same
// bytes as the command line gives for a file of the same lines, and its refusals.
#include <gtest/gtest.h>

#include <string>

#include "editor/page_export.h"
#include "tile16/command_options.h"
#include "tile4/command_options.h"

namespace {

using editor::code_screen_output;

const std::string kTile16Code =
    "PATTERN$ = CHR$(204) + CHR$(204) + CHR$(255) + CHR$(0)\n"
    "PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(255)\n";

TEST(CodeScreenOutput, GivesWhatTheCommandLineGives) {
  struct Case {
    const char* arguments;
    std::string bytes;
  };
  const Case cases[] = {
      {"--export basic",
       "PATTERN$ = CHR$(204) + CHR$(204) + CHR$(255) + CHR$(0)\r\n"
       "PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(255)\r\n"},
      {"--export basic  --numbers 100,5 --name P$ --hex",
       "100 P$ = CHR$(&HCC) + CHR$(&HCC) + CHR$(&HFF) + CHR$(&H00)\r\n"
       "105 P$ = P$ + CHR$(&HFF) + CHR$(&HFF) + CHR$(&HFF) + CHR$(&HFF)\r\n"},
      // One a line, as the page's panel sends them.
      {"--export\nbasic\n--name=P$\n--numbers=10\n",
       "10 P$ = CHR$(204) + CHR$(204) + CHR$(255) + CHR$(0)\r\n"
       "20 P$ = P$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(255)\r\n"},
      {"--export data",
       "DATA 204, 204, 255, 0, 255, 255, 255, 255\r\nPATTERN$ = \"\"\r\n"
       "FOR PATTERN.I = 1 TO 8: READ PATTERN.B: PATTERN$ = PATTERN$ + CHR$(PATTERN.B): NEXT "
       "PATTERN.I\r\n"},
  };
  for (const Case& c : cases) {
    const editor::PatternOutput out = code_screen_output(tile16::kCommandOptions, c.arguments, kTile16Code);
    EXPECT_EQ(out.status, 0) << c.arguments << ": " << out.error;
    EXPECT_EQ(out.bytes, c.bytes) << c.arguments;
  }
  const editor::PatternOutput check = code_screen_output(tile16::kCommandOptions, "--check", kTile16Code);
  EXPECT_EQ(check.status, 0);
  EXPECT_TRUE(check.bytes.ends_with("15 pairs fail\n")) << check.bytes;
  const editor::PatternOutput png =
      code_screen_output(tile16::kCommandOptions, "--export png --tiled 8x4", kTile16Code);
  EXPECT_EQ(png.status, 0) << png.error;
  EXPECT_TRUE(png.bytes.starts_with("\x89PNG")) << png.error;
}

TEST(CodeScreenOutput, RefusesWhatIsNoExport) {
  struct Case {
    const char* arguments;
    std::string code;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {"--export gif", kTile16Code, 2,
       "tile4: --export takes basic, data, freebasic or png, not 'gif' (see tile4 --help)"},
      {"--help", kTile16Code, 2, "tile4: only --export and --check go with the code screen"},
      {"", kTile16Code, 2, "tile4: only --export and --check go with the code screen"},
      {"--export basic", "", 1, "tile4: no code on the screen"},
      // A value with a blank stays one value when the options come one a line.
      {"--export\nbasic\n--name=P Q$\n", kTile16Code, 2,
       "tile4: --name takes a string variable (a letter, then letters, digits and dots, ending in "
       "$), not 'P Q$' (see tile4 --help)"},
      {"--export freebasic --mode 2", "P$ = CHR$(1) + CHR$(2) + CHR$(3)\n", 1,
       "tile4: the code screen: a pattern of 3 rows does not repeat within 8 rows, so "
       "FreeBASIC's 8 x 8 PAINT pattern cannot show it"},
  };
  for (const Case& c : cases) {
    const editor::PatternOutput out = code_screen_output(tile4::kCommandOptions, c.arguments, c.code);
    EXPECT_EQ(out.status, c.status) << c.arguments;
    EXPECT_EQ(out.error, c.error) << c.arguments;
    EXPECT_EQ(out.bytes, "") << c.arguments;
  }
}

}  // namespace
