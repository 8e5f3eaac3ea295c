// The terminal side of the pager on a pseudo-terminal: modes, keys, signals, blanks for NUL.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "askdoc/fd_console.h"
#include "pcterm/mode_keeper.h"
#include "askdoc/terminal_keys.h"

namespace askdoc_test {
namespace {

// The test plays the terminal on the master side, while the code under test gets the slave as its
// descriptor.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    // A test that hangs up has already closed the master and set it to -1.
    if (master_ >= 0) close(master_);
    close(slave_);
  }
  void type(const std::string& bytes) const {
    // A short write fails here rather than later as a missing key.
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the terminal shows of the program's output, read within a second.
  std::string shown(std::size_t count) const {
    std::string got;
    // A second without output ends the loop early, so missing bytes fail the comparison instead of
    // hanging the test.
    while (got.size() < count) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 1000) <= 0) break;
      char buffer[256];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  termios modes() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }

  int master_ = -1;
  int slave_ = -1;
};

// Compares the flag words and control characters one by one, since raw memory could differ in
// padding alone.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

using vx::pcterm::ModeKeeper;

// The keeper as the pager holds it: Ctrl+C stays the interrupt.
class PagerKeeper {
 public:
  // The slave serves as both input and output, as a terminal does.
  explicit PagerKeeper(int fd) : keeper_(fd, fd, ModeKeeper::InterruptKeys::signals) {
    keeper_.enter_raw();
  }
  ModeKeeper* get() { return &keeper_; }

 private:
  ModeKeeper keeper_;
};

TEST_F(PseudoTerminal, SessionReadsKeysWithoutEchoAndPutsTheModesBack) {
  const termios before = modes();
  {
    // The inner block ends the keeper's life, so the modes must be back by the comparison after
    // it.
    PagerKeeper session(slave_);
    const termios during = modes();
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(during.c_lflag & ISIG, 0u) << "Ctrl+C still interrupts";
    EXPECT_EQ(during.c_oflag, before.c_oflag) << "output processing is left alone";
    EXPECT_EQ(during.c_iflag & ICRNL, 0u) << "Enter arrives as CR";
  }
  EXPECT_TRUE(same_modes(modes(), before));
}

TEST_F(PseudoTerminal, KeysArriveAsThePcGivesThem) {
  PagerKeeper session(slave_);
  askdoc::TerminalKeyInput keys(slave_, "xterm", session.get());
  type("\x1b[6~a\x1b[B\r");
  // An extended key takes two reads, 0 and then its scan code: PgDn gives 0 and 0x51. A plain
  // character takes one, and Enter gives 13.
  const std::vector<int> expected = {0, 0x51, 'a', 0, 0x50, 13};
  for (int code : expected) EXPECT_EQ(keys.read_byte(), code);
  // Esc alone is told from the start of a sequence by a short wait.
  type("\x1b");
  EXPECT_EQ(keys.read_byte(), 27);
}

TEST_F(PseudoTerminal, KeysArriveWithoutATerminalName) {
  PagerKeeper session(slave_);
  // With no name to look up, the common sequences must still decode: here PgDn, Home and Down.
  askdoc::TerminalKeyInput keys(slave_, nullptr, session.get());
  type("\x1b[6~\x1b[1~\x1b[B");
  const std::vector<int> expected = {0, 0x51, 0, 0x47, 0, 0x50};
  for (int code : expected) EXPECT_EQ(keys.read_byte(), code);
}

TEST_F(PseudoTerminal, AnEndingSignalEndsTheInput) {
  PagerKeeper session(slave_);
  askdoc::TerminalKeyInput keys(slave_, "xterm", session.get());
  // raise returns only after the handler has run, so the signal has already arrived when read_byte
  // starts. The keeper must exist by then, or SIGTERM would end the test program.
  ASSERT_EQ(std::raise(SIGTERM), 0);  // caught while the keeper lasts
  EXPECT_EQ(keys.read_byte(), std::nullopt);
  EXPECT_EQ(keys.ending_signal(), SIGTERM);
}

TEST_F(PseudoTerminal, AHangUpEndsTheInput) {
  PagerKeeper session(slave_);
  askdoc::TerminalKeyInput keys(slave_, "xterm", session.get());
  // With its only master closed, the slave is hung up, and read_byte must report the end rather
  // than wait for keys.
  close(master_);
  master_ = -1;
  EXPECT_EQ(keys.read_byte(), std::nullopt);
}

TEST_F(PseudoTerminal, ZeroBytesShowAsBlanksOnATerminalOnly) {
  const std::uint8_t bytes[] = {'a', 0, 'b'};
  askdoc::FdOutput(slave_, true).write(bytes);
  // The zero byte becomes one blank, so the count stays at three.
  EXPECT_EQ(shown(3), "a b");

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // Three bytes fit in the pipe's buffer, so the write finishes before anyone reads.
  askdoc::FdOutput(pipe_fds[1], false).write(bytes);
  char got[3] = {};
  EXPECT_EQ(read(pipe_fds[0], got, sizeof got), 3);
  // Both strings get their length, 3, because a plain literal would end at the NUL after 'a'.
  EXPECT_EQ(std::string(got, 3), std::string("a\0b", 3));
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace
}  // namespace askdoc_test
