// ASKDOC: pages through the package's help document on the console.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "fd_console.h"
#include "help_document.h"
#include "pager.h"
#include "terminal_keys.h"
#include "terminal_session.h"

namespace {

// Pages with keys from the terminal on standard input; returns the signal that ended the
// program, or 0. The terminal's modes are restored when this returns or throws.
int page_with_terminal_keys(std::span<const std::uint8_t> document, askdoc::Output& out) {
  askdoc::TerminalSession session(STDIN_FILENO);
  askdoc::TerminalKeyInput keys(STDIN_FILENO, std::getenv("TERM"), session.signal_fd());
  askdoc::Pager(document, out, keys).run();
  return session.caught_signal();
}

}  // namespace

// The two lines of `askdoc --help`.
constexpr const char* kUsage =
    "Usage: askdoc\n"
    "Pages through the help of tile16 and tile4: PgDn, PgUp, Home, Down Arrow; End or Esc ends.\n";

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
  }
  const auto document = askdoc::help_document();
  askdoc::FdOutput out(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1);

  if (isatty(STDIN_FILENO) != 1) {
    askdoc::FdKeyInput keys(STDIN_FILENO);
    askdoc::Pager(document, out, keys).run();
    return 0;
  }

  int signal_number = 0;
  try {
    signal_number = page_with_terminal_keys(document, out);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "askdoc: %s\n", error.what());
    return 1;
  }
  if (signal_number != 0) {
    // The terminal is back as it was; now end as the signal would have ended the program.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    return 128 + signal_number;
  }
  return 0;
}
