// The pattern file that a command line names: exactly the arguments after a mode given on its
// own, else the name in the command tail as DOS hands it over.
#include "editor/file_argument.h"

#include "services/hosts/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string name_in(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "tile16");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());
  return editor::pattern_file_name(argc, argv.data(), vx::typed_command_tail(argc, argv.data()));
}

TEST(PatternFileName, AnArgumentOfItsOwnIsTheNameExactly) {
  const struct {
    std::vector<std::string> arguments;
    std::string name;
  } cases[] = {
      {{"8", "x.bas"}, "x.bas"},
      {{"8", " x.bas"}, " x.bas"},
      {{"8", "x.bas\t"}, "x.bas\t"},
      {{"8", "  x.bas  "}, "  x.bas  "},
      {{"8", "my", "bricks.bas"}, "my bricks.bas"},  // unquoted, as DOS would join them
      {{"8.0", "x.bas"}, "x.bas"},
      {{"8", ""}, ""},  // nothing after the mode
      {{"8", " \t"}, ""},
      // The mode and the name in one argument: the command tail's own rule, blanks trimmed.
      {{"8  x.bas  "}, "x.bas"},
      {{" 8 x.bas"}, "x.bas"},
      // No mode on its own: as the tail always read.
      {{"8x", "x.bas"}, ""},
      {{"x", "x.bas"}, ""},
      {{"8 a", "b"}, "a b"},
      {{"8"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(name_in(c.arguments), c.name) << shown;
  }
}

}  // namespace
