// The terminal's side of the host key test: the pager and the terminal host read every key of
// the PC keyboard's table alike. Each key is typed as xterm sends it into a pseudo-terminal of
// each, and both must give the table's code.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "askdoc/terminal_keys.h"
#include "pc/keys.h"
#include "services/hosts/terminal/terminal_host.h"
#include "tests/hosts/xterm_keys.h"

namespace vx::pcterm {
namespace {

using test::codes;
using test::xterm_bytes;

// A pseudo-terminal whose other end the test types into.
struct Pty {
  Pty() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    close(master);
    close(slave);
  }
  void type(const std::string& bytes) const {
    EXPECT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int master = -1;
  int slave = -1;
};

// Each key is followed by a blank, which ends what the key gave.
constexpr char kEnd = ' ';

class BothPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TERM", "xterm", 1);
    termios raw{};
    tcgetattr(pager_pty_.slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(pager_pty_.slave, TCSANOW, &raw);
    host_ = std::make_unique<term::TerminalHost>(host_pty_.slave, host_pty_.slave, environ);
    ASSERT_EQ(host_->why_unusable(), "");
  }

  // What the pager's key input and the host read for the bytes, as DOS reads keys: "0:72", "27".
  std::string through_pager(const std::string& bytes) {
    return through(pager_pty_, bytes, [&] { return pager_key_code(); });
  }
  std::string through_host(const std::string& bytes) {
    return through(host_pty_, bytes, [&] { return host_key_code(); });
  }

 private:
  template <typename Read>
  std::string through(const Pty& pty, const std::string& bytes, Read read) {
    type_with_end(pty, bytes, read);
    std::string got;
    for (std::string code = read(); code != std::to_string(kEnd); code = read())
      got += (got.empty() ? "" : " ") + code;
    return got;
  }
  // Esc alone, and Esc with a byte that may start a sequence, are a key only after the short
  // wait: the key is read before the end is typed.
  template <typename Read>
  void type_with_end(const Pty& pty, const std::string& bytes, Read read) {
    pty.type(bytes);
    const bool may_go_on =
        bytes == "\033" || (bytes.size() == 2 && bytes[0] == '\033' &&
                            std::string_view("[OPX]^_").find(bytes[1]) != std::string_view::npos);
    if (may_go_on) held_ = read();
    pty.type(std::string(1, kEnd));
  }
  std::string pager_key_code() {
    if (!held_.empty()) return std::exchange(held_, {});
    const std::optional<std::uint8_t> byte = pager_keys_.read_byte();
    if (!byte) return "none";
    if (*byte != 0) return std::to_string(*byte);
    return "0:" + std::to_string(pager_keys_.read_byte().value_or(0));
  }
  std::string host_key_code() {
    if (!held_.empty()) return std::exchange(held_, {});
    const std::optional<Event> event = host_->next_event(5000);
    if (!event) return "none";
    const Key key = std::get<Key>(*event);  // a text screen: the host gives no pointer events
    return key.extended() ? "0:" + std::to_string(key.scan) : std::to_string(key.ch);
  }

  Pty pager_pty_;
  Pty host_pty_;
  askdoc::TerminalKeyInput pager_keys_{pager_pty_.slave, "xterm", nullptr};
  std::unique_ptr<term::TerminalHost> host_;
  std::string held_;
};

TEST_F(BothPaths, EveryNamedKeyOfTheTableDecodesAlike) {
  constexpr Modifier kModifiers[] = {Modifier::none, Modifier::shift, Modifier::ctrl,
                                     Modifier::alt};
  for (const NamedKeyRow& row : named_key_table()) {
    for (Modifier modifier : kModifiers) {
      const std::string bytes = xterm_bytes(row.key, modifier);
      const std::optional<Key> expected = named_key(row.key, modifier);
      SCOPED_TRACE(std::string(row.name) + " modifier " +
                   std::to_string(static_cast<int>(modifier)) + " " +
                   testing::PrintToString(bytes));
      ASSERT_FALSE(bytes.empty());
      const std::string want = expected ? codes(*expected) : "";
      EXPECT_EQ(through_pager(bytes), want);
      EXPECT_EQ(through_host(bytes), want);
    }
  }
}

TEST_F(BothPaths, EveryCharacterKeyDecodesAlike) {
  for (int ch = 33; ch < 127; ++ch) {
    const std::string typed(1, static_cast<char>(ch));
    SCOPED_TRACE(typed);
    EXPECT_EQ(through_pager(typed), codes(*typed_character(ch)));
    EXPECT_EQ(through_host(typed), codes(*typed_character(ch)));
    const std::optional<Key> alt = alt_character(ch);
    EXPECT_EQ(through_pager("\033" + typed), alt ? codes(*alt) : "");
    EXPECT_EQ(through_host("\033" + typed), alt ? codes(*alt) : "");
  }
  // Control codes; Ctrl+Z suspends both programs instead.
  for (int code = 1; code < 32; ++code) {
    if (code == 26 || code == 27) continue;
    const std::string typed(1, static_cast<char>(code));
    SCOPED_TRACE(code);
    EXPECT_EQ(through_pager(typed), std::to_string(code));
    EXPECT_EQ(through_host(typed), std::to_string(code));
  }
  // Characters of code page 437 beyond ASCII; the pager has no use for the ones it cannot show,
  // the host beeps for them.
  EXPECT_EQ(through_pager("\xC3\xA9\xE2\x96\x91\xE2\x82\xAC"), "130 176");
  EXPECT_EQ(through_host("\xC3\xA9\xE2\x96\x91\xE2\x82\xAC"), "130 176");
}

}  // namespace
}  // namespace vx::pcterm
