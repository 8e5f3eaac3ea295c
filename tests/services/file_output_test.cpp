// File 1: the error numbers of real failing saves, and that a failure keeps the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scripted_host.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Files : ::testing::Test {
  void SetUp() override {
    char tmpl[] = "/tmp/vx-files-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  // Runs one save of two lines; returns the error number (0 for success).
  int save(const std::string& name) {
    try {
      m.open_output(name);
      m.write_line("PATTERN$ = CHR$(255)");
      m.write_line("second");
      m.close_files();
    } catch (const ServiceError& e) {
      return e.number;
    }
    return 0;
  }
  // Only the files the test made stay behind: no partial or temporary file.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  ScriptedHost host;
  Machine m{host, "TEST", ""};
};

TEST_F(Files, WritesExactlyTheLinesWithCrLf) {
  EXPECT_EQ(save((dir / "out.bas").string()), 0);
  EXPECT_EQ(read_file(dir / "out.bas"), "PATTERN$ = CHR$(255)\r\nsecond\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.bas"});
}

TEST_F(Files, ReplacesAnExistingFileKeepingItsPermissions) {
  fs::path p = dir / "old.bas";
  std::ofstream(p) << "a much longer old content that must go entirely\n";
  chmod(p.c_str(), 0640);
  EXPECT_EQ(save(p.string()), 0);
  EXPECT_EQ(read_file(p), "PATTERN$ = CHR$(255)\r\nsecond\r\n");
  struct stat st {};
  stat(p.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Files, ReplacesTheTargetOfASymbolicLink) {
  fs::path real = dir / "real.bas";
  std::ofstream(real) << "old";
  fs::create_symlink(real, dir / "link.bas");
  EXPECT_EQ(save((dir / "link.bas").string()), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.bas"));
  EXPECT_EQ(read_file(real), "PATTERN$ = CHR$(255)\r\nsecond\r\n");
}

TEST_F(Files, FailuresGiveTheirNumberAndKeepTheOldFile) {
  fs::path keep = dir / "keep.bas";
  std::ofstream(keep) << "precious";
  chmod(keep.c_str(), 0444);
  fs::create_directory(dir / "sub");

  struct Case {
    std::string name;
    int error;
  };
  const Case cases[] = {
      {"", 52},                                      // empty name
      {(dir / "missing" / "x.bas").string(), 76},    // missing directory
      {(dir / "keep.bas" / "x.bas").string(), 76},   // a file used as a directory
      {(dir / "sub").string(), 75},                  // a directory's name
      {keep.string(), 75},                           // read-only file
      {"/dev/full", 61},                             // no space
      {(dir / "bad\x01name").string(), 64},          // control characters
      {(dir / std::string(300, 'n')).string(), 64},  // name too long
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(save(c.name), c.error);
  }
  EXPECT_EQ(read_file(keep), "precious");
  EXPECT_EQ(entries(), (std::vector<std::string>{"keep.bas", "sub"}));
}

TEST_F(Files, DiskFullWhileReplacingKeepsTheOldFile) {
  fs::path p = dir / "old.bas";
  std::ofstream(p) << "precious";
  // A file size limit makes the write fail as a full disk would.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 10;
  setrlimit(RLIMIT_FSIZE, &small);
  int error = save(p.string());
  setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(error, 61);
  EXPECT_EQ(read_file(p), "precious");
  EXPECT_EQ(entries(), std::vector<std::string>{"old.bas"});
}

TEST_F(Files, WriteWithoutOpenFileFails) {
  try {
    m.write_line("x");
    FAIL();
  } catch (const ServiceError& e) {
    EXPECT_EQ(e.number, 52);
  }
}

}  // namespace
}  // namespace vx
