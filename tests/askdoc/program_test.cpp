// The real askdoc with redirected standard input and output, against the paging rules applied
// to the help document.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "askdoc/help_document.h"
#include "tests/askdoc/key_scripts.h"
#include "tests/askdoc/reference_paging.h"

namespace askdoc_test {
namespace {

using namespace std::string_literals;

// Built on the first call and kept until the program ends, so it is ready whoever asks first, and
// the reference that Expected stores stays valid.
const ReferencePaging& help_paging() {
  static const ReferencePaging paging = [] {
    const auto bytes = askdoc::help_document();
    return ReferencePaging(std::string(bytes.begin(), bytes.end()));
  }();
  return paging;
}

// The status stays -1 when the command could not be started or did not exit normally, so a check
// for 0 fails.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// Binary mode keeps CR, LF and NUL as written. A file that cannot be opened reads as an empty
// string.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/askdoc-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Keys through a pipe into askdoc's standard input, its standard output into a file.
ProgramRun run_with_piped_keys(const std::string& keys) {
  ScratchDir dir;
  const std::filesystem::path out = dir.path() / "out.bin";
  // The quotes keep the shell from splitting a path that contains blanks.
  const std::string command = "'" ASKDOC_PROGRAM "' > '" + out.string() + "'";
  // askdoc may end before it has read every key; that must not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  FILE* pipe = popen(command.c_str(), "w");
  if (pipe == nullptr) return {};
  fwrite(keys.data(), 1, keys.size(), pipe);
  // Closing the pipe gives askdoc its end of input, which the scripts without Esc rely on, and
  // then waits for it to exit. The output file is complete only after this.
  const int status = pclose(pipe);
  // The file is read before dir goes out of scope and removes it.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out)};
}

// Keys from a file, standard output into a pipe.
ProgramRun run_with_keys_from_file(const std::string& keys) {
  ScratchDir dir;
  const std::filesystem::path in = dir.path() / "keys.bin";
  // The temporary stream closes at the end of this statement, so the keys are in the file before
  // the command starts.
  std::ofstream(in, std::ios::binary) << keys;
  const std::string command = "'" ASKDOC_PROGRAM "' < '" + in.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  ProgramRun run;
  char buffer[4096];
  // Reads to the end of the output before pclose; otherwise askdoc could find the pipe closed
  // while still writing.
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.output.append(buffer, got);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(Program, ThreeKeysGiveThreePagesAndOneMoreLine) {
  // printf '\0Q\0Q\0P\x1b' | askdoc > out.bin
  const ProgramRun run = run_with_piped_keys("\0Q\0Q\0P\x1b"s);
  Expected e(help_paging());
  // Needs a third page and a byte after it: page and line throw when the document is too short.
  e.page(1).prompt().erase().page(2).prompt().erase().page(3).prompt().erase().line();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, e.bytes());
}

class ProgramKeyScripts : public ::testing::TestWithParam<KeyScript> {};

TEST_P(ProgramKeyScripts, OutputIsWhatThePagingRulesGive) {
  const ProgramRun run = run_with_piped_keys(GetParam().keys);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, GetParam().expected);
}

// The script names serve as test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(HelpDocument, ProgramKeyScripts,
                         ::testing::ValuesIn(key_scripts(help_paging())),
                         [](const ::testing::TestParamInfo<KeyScript>& info) {
                           return info.param.name;
                         });

TEST(Program, WritesToAPipeAsToAFile) {
  const std::string keys = "\0Q\0P\0P\0Q\0I\x1b"s;
  const ProgramRun through_pipe = run_with_keys_from_file(keys);
  EXPECT_EQ(through_pipe.status, 0);
  EXPECT_EQ(through_pipe.output, run_with_piped_keys(keys).output);
  // Off a terminal the erasure must arrive as 156 real zero bytes and a CR, not as blanks.
  EXPECT_NE(through_pipe.output.find(std::string(156, '\0') + "\r"), std::string::npos);
}

}  // namespace
}  // namespace askdoc_test
