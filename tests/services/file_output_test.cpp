// File 1: the error numbers of real failing saves, that a failure keeps the old file, that a
// save keeps the identity of the file it replaces, and that no save waits for ever.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "services/ending_signal.h"
#include "tests/support/scripted_host.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;

constexpr char kSaved[] = "PATTERN$ = CHR$(255)\r\nsecond\r\n";

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

struct stat stat_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
  return st;
}

// Runs one save of two lines on a machine; returns the error number (0 for success).
int save_on(Machine& m, const std::string& name) {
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

// The user nobody, for saves by a user who is not the file's owner.
struct Nobody {
  uid_t uid = 65534;
  gid_t gid = 65534;
  Nobody() {
    if (const passwd* pw = getpwnam("nobody")) {
      uid = pw->pw_uid;
      gid = pw->pw_gid;
    }
  }
};

// Runs a save in a child process as nobody, whose copies of old content go to state_home (see
// services/text/kept_copy.h); its error number, or -1 when it could not run.
int save_as_nobody(const std::string& name, const std::string& state_home) {
  const Nobody nobody;
  pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(nobody.gid) != 0 || setuid(nobody.uid) != 0)
      _exit(255);
    setenv("XDG_STATE_HOME", state_home.c_str(), 1);
    ScriptedHost host;
    Machine m{host, "TEST", ""};
    _exit(save_on(m, name));
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

struct Files : ::testing::Test {
  void SetUp() override {
    char tmpl[] = "/tmp/vx-files-XXXXXX";
    dir = mkdtemp(tmpl);
    // Others may enter, for the saves as nobody.
    chmod(dir.c_str(), 0755);
    // The copies that saves in place keep for their time stay out of the home folder.
    setenv("XDG_STATE_HOME", (dir / "state-home").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_STATE_HOME");
    forget_ending_signal();
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_directory() && !e.is_symlink())
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  int save(const std::string& name) { return save_on(m, name); }
  // Only the files the test made stay behind: no partial or temporary file.
  std::vector<std::string> entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> entries() const { return entries(dir); }

  fs::path dir;
  ScriptedHost host;
  Machine m{host, "TEST", ""};
};

bool is_root() {
  return geteuid() == 0;
}

TEST_F(Files, WritesExactlyTheLinesWithCrLf) {
  EXPECT_EQ(save((dir / "out.bas").string()), 0);
  EXPECT_EQ(read_file(dir / "out.bas"), kSaved);
  EXPECT_EQ(entries(), std::vector<std::string>{"out.bas"});
}

TEST_F(Files, NamesOnDiskAreTheUtf8OfTheCharactersShown) {
  // As typed: code page 437 bytes (0x82 is e with an acute accent, 0xE1 the sharp s).
  EXPECT_EQ(save((dir / "caf\x82.bas").string()), 0);
  EXPECT_EQ(save((dir / "gro\xe1.bas").string()), 0);
  EXPECT_EQ(read_file(dir / "caf\xc3\xa9.bas"), kSaved);
  EXPECT_EQ(entries(), (std::vector<std::string>{"caf\xc3\xa9.bas", "gro\xc3\x9f.bas"}));
}

// A save over an existing file keeps what the file is: where its links lead, its other names,
// its owner, group and mode. Each case makes the file and says where to look after the save.
struct IdentityCase {
  const char* label;
  bool needs_root;
  std::function<fs::path(const fs::path& dir)> make;  // returns the file that the save replaces
  const char* saved_as;                               // the name the save is given
};

TEST_F(Files, ASaveKeepsTheIdentityOfTheFileItReplaces) {
  const Nobody nobody;
  const IdentityCase cases[] = {
      {"mode", false,
       [](const fs::path& d) {
         write_file(d / "old.bas", "a much longer old content that must go entirely\n");
         chmod((d / "old.bas").c_str(), 0640);
         return d / "old.bas";
       },
       "old.bas"},
      {"symbolic link", false,
       [](const fs::path& d) {
         write_file(d / "real.bas", "old");
         fs::create_symlink("real.bas", d / "link.bas");
         return d / "real.bas";
       },
       "link.bas"},
      {"dangling link", false,
       [](const fs::path& d) {
         fs::create_directory(d / "sub");
         fs::create_symlink("sub/made.bas", d / "dangling.bas");
         return d / "sub" / "made.bas";
       },
       "dangling.bas"},
      {"hard link", false,
       [](const fs::path& d) {
         write_file(d / "one.bas", "old text in both names");
         fs::create_hard_link(d / "one.bas", d / "two.bas");
         return d / "two.bas";
       },
       "one.bas"},
      {"owned by nobody", true,
       [&](const fs::path& d) {
         write_file(d / "theirs.bas", "old");
         chown((d / "theirs.bas").c_str(), nobody.uid, nobody.gid);
         chmod((d / "theirs.bas").c_str(), 0640);
         return d / "theirs.bas";
       },
       "theirs.bas"},
      {"set-user-ID, owned by nobody", true,
       [&](const fs::path& d) {
         write_file(d / "suid.bas", "old");
         chown((d / "suid.bas").c_str(), nobody.uid, nobody.gid);
         chmod((d / "suid.bas").c_str(), 06755);
         return d / "suid.bas";
       },
       "suid.bas"},
  };
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.needs_root && !is_root()) continue;
    const fs::path folder = dir / c.label;
    fs::create_directory(folder);
    const fs::path file = c.make(folder);
    const bool existed = fs::exists(file);
    const struct stat before = existed ? stat_of(file) : stat_of(folder);
    const auto names = entries(folder);

    EXPECT_EQ(save((folder / c.saved_as).string()), 0);

    EXPECT_EQ(read_file(file), kSaved);
    EXPECT_EQ(read_file(folder / c.saved_as), kSaved);
    const struct stat after = stat_of(file);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    if (existed) {
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
      EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
      EXPECT_EQ(after.st_nlink, before.st_nlink);
    }
    EXPECT_EQ(entries(folder), names);  // nothing left beside it, no link replaced
  }
}

// An access list is part of who may use the file; the mode bits alone cannot carry it.
TEST_F(Files, ASaveKeepsAnAccessList) {
  const fs::path file = dir / "shared.bas";
  write_file(file, "old");
  // The system's form of an access list: version 2, then (tag, permissions, id) entries: owner
  // rw, the user nobody r, group r, mask r, others nothing.
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  struct {
    uint32_t version = 2;
    Entry entries[5] = {
        {0x01, 6, ~0u}, {0x02, 4, Nobody().uid}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
  } acl;
  if (setxattr(file.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) != 0)
    GTEST_SKIP() << "no access lists on this file system";
  const struct stat before = stat_of(file);
  EXPECT_EQ(save(file.string()), 0);
  EXPECT_EQ(read_file(file), kSaved);
  EXPECT_EQ(stat_of(file).st_ino, before.st_ino);
  EXPECT_EQ(getxattr(file.c_str(), "system.posix_acl_access", nullptr, 0),
            static_cast<ssize_t>(sizeof acl));
}

// Where a new file cannot take the old one's place with the old one's owner (saved by a user
// who does not own it) or cannot be made at all (a folder that the user cannot write), the save
// writes in place: the same file, its owner kept, and a set-user-ID file never changes hands.
TEST_F(Files, WritesInPlaceWhereANewFileCouldNotKeepTheFile) {
  if (!is_root()) GTEST_SKIP() << "needs the superuser to save as another user";
  const Nobody nobody;
  struct Case {
    const char* label;
    mode_t folder_mode;
    uid_t file_owner;
    mode_t file_mode;
  };
  const Case cases[] = {
      {"writable file in a read-only folder", 0755, nobody.uid, 0644},
      {"file of another user, writable by all", 0777, 0, 0666},
      {"set-user-ID file of another user", 0777, 0, 04777},
  };
  // Where a copy of the old content cannot stand beside the file, it goes to nobody's state
  // folder for the time of the save.
  const fs::path state = dir / "state";
  fs::create_directory(state);
  chown(state.c_str(), nobody.uid, nobody.gid);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path folder = dir / c.label;
    fs::create_directory(folder);
    const fs::path file = folder / "x.bas";
    write_file(file, "old");
    chown(file.c_str(), c.file_owner, c.file_owner == 0 ? 0 : nobody.gid);
    chmod(file.c_str(), c.file_mode);
    chmod(folder.c_str(), c.folder_mode);
    const struct stat before = stat_of(file);

    ASSERT_EQ(save_as_nobody(file.string(), state.string()), 0);

    const struct stat after = stat_of(file);
    EXPECT_EQ(read_file(file), kSaved);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The system drops set-user-ID when another user writes; it is never given to nobody.
    EXPECT_EQ(after.st_mode & 0777, before.st_mode & 0777);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"x.bas"});
    EXPECT_EQ(entries(state / "vextra-utilities"), std::vector<std::string>{});
  }
}

TEST_F(Files, AnInPlaceSaveWithNoPlaceForACopyOfTheOldContentChangesNothing) {
  if (!is_root()) GTEST_SKIP() << "needs the superuser to save as another user";
  const Nobody nobody;
  // A file nobody may write in a folder nobody may not, and a state folder nobody cannot make.
  const fs::path folder = dir / "read-only";
  fs::create_directory(folder);
  const fs::path file = folder / "x.bas";
  write_file(file, "old content");
  chown(file.c_str(), nobody.uid, nobody.gid);
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(save_as_nobody(file.string(), (dir / "not-nobodys").string()), 75);
  EXPECT_EQ(read_file(file), "old content");
  EXPECT_EQ(entries(folder), std::vector<std::string>{"x.bas"});
}

TEST_F(Files, FailuresGiveTheirNumberAndKeepTheOldFile) {
  fs::path keep = dir / "keep.bas";
  write_file(keep, "precious");
  chmod(keep.c_str(), 0444);
  fs::create_directory(dir / "sub");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);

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
      {(dir / "fifo").string(), 75},                 // a pipe that nobody reads: at once
  };
  // A save that waits for ever ends the test here instead.
  alarm(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(save(c.name), c.error);
  }
  alarm(0);
  EXPECT_EQ(read_file(keep), "precious");
  EXPECT_EQ(entries(), (std::vector<std::string>{"fifo", "keep.bas", "sub"}));
}

// The file size limit makes a write fail as a full disk would, whichever way the save goes.
TEST_F(Files, DiskFullKeepsTheOldFile) {
  signal(SIGXFSZ, SIG_IGN);
  struct Case {
    const char* label;
    rlim_t limit;
    bool existing;
    bool hard_link;
  };
  const Case cases[] = {
      {"new file, no size at all", 0, false, false}, {"replacing, no size at all", 0, true, false},
      {"replacing, ten bytes", 10, true, false},     {"in place, no size at all", 0, true, true},
      {"in place, ten bytes", 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path folder = dir / c.label;
    fs::create_directory(folder);
    const fs::path p = folder / "old.bas";
    if (c.existing) write_file(p, "precious");
    if (c.hard_link) fs::create_hard_link(p, folder / "other.bas");
    const auto names = entries(folder);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = c.limit;
    setrlimit(RLIMIT_FSIZE, &small);
    int error = save(p.string());
    setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_EQ(error, 61);
    if (c.existing) {
      EXPECT_EQ(read_file(p), "precious");
    }
    if (c.hard_link) {
      EXPECT_EQ(read_file(folder / "other.bas"), "precious");
    }
    EXPECT_EQ(entries(folder), names);
  }
}

// A pipe that is full: the test holds its reading end and fills it, so that a save waits.
struct FullPipe {
  explicit FullPipe(const fs::path& path) {
    mkfifo(path.c_str(), 0644);
    reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    std::string block(4096, 'x');
    while (write(writer, block.data(), block.size()) > 0) {
    }
  }
  ~FullPipe() {
    if (reader >= 0) close(reader);
    close(writer);
  }
  // Waits until the process holds the pipe a third time: the save has opened it.
  void wait_for_save() const {
    const fs::path pipe = fs::read_symlink("/proc/self/fd/" + std::to_string(writer));
    for (;;) {
      int count = 0;
      for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(e.path(), error) == pipe) ++count;
      }
      if (count >= 3) return;
      std::this_thread::yield();
    }
  }

  int reader = -1;
  int writer = -1;
};

TEST_F(Files, APipeWhoseReaderLeavesFailsTheSave) {
  signal(SIGPIPE, SIG_IGN);
  FullPipe pipe(dir / "fifo");
  std::thread reader_leaves([&] {
    pipe.wait_for_save();
    close(std::exchange(pipe.reader, -1));
  });
  EXPECT_EQ(save((dir / "fifo").string()), 57);
  reader_leaves.join();
}

TEST_F(Files, ASignalThatEndsTheProgramEndsASaveThatWaits) {
  FullPipe pipe(dir / "fifo");
  const pthread_t saving = pthread_self();
  std::thread terminate([&] {
    pipe.wait_for_save();
    pthread_kill(saving, SIGTERM);
  });
  int status = 0;
  try {
    save((dir / "fifo").string());
  } catch (const InputEnded& end) {
    status = end.status;
  }
  terminate.join();
  EXPECT_EQ(status, 128 + SIGTERM);
  // The signal's own action is back.
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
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
