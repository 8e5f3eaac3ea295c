// ASKDOC: pages through the package's help document on the console.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "askdoc/fd_console.h"
#include "askdoc/help_document.h"
#include "pcterm/mode_keeper.h"
#include "askdoc/pager.h"
#include "askdoc/terminal_keys.h"

namespace {

struct TerminalEnd {
  int signal_number = 0;  // the signal that ended the pager, or 0
  bool by_key = false;    // a key ended it, not the end of the terminal's input
};

// Pages with keys from the terminal on standard input. The terminal's modes are restored when
// this returns or throws.
TerminalEnd page_with_terminal_keys(std::span<const std::uint8_t> document, askdoc::Output& out) {
  // Ctrl+C stays the interrupt that ends the pager, as it ends other programs in a terminal.
  vx::pcterm::ModeKeeper keeper(STDIN_FILENO, STDOUT_FILENO,
                                vx::pcterm::ModeKeeper::InterruptKeys::signals);
  if (!keeper.why_unusable().empty()) throw std::runtime_error(keeper.why_unusable());
  keeper.enter_raw();
  askdoc::TerminalKeyInput keys(STDIN_FILENO, std::getenv("TERM"), &keeper);
  askdoc::Pager(document, out, keys).run();
  return {keys.ending_signal(), keys.ending_signal() == 0 && !keys.closed()};
}

[[noreturn]] void end_by_signal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
  std::_Exit(128 + signal_number);
}

int output_failed(int error) {
  // A reader that left a pipe (askdoc | head) ends the pager as it ends other programs there:
  // quietly, by the signal.
  if (error == EPIPE) end_by_signal(SIGPIPE);
  std::fprintf(stderr, "askdoc: cannot write to standard output: %s\n", std::strerror(error));
  return 1;
}

}  // namespace

// What `askdoc --help` prints.
constexpr const char* kUsage = R"(Usage: askdoc
       askdoc --help | --version

Pages through the help of tile16 and tile4, questions and answers about the programs, their
exports and checks, their keys and where their screens appear, one screen page at a time.

Keys: PgDn the next page, PgUp the one before, Home the first, Down Arrow one line on;
End or Esc ends. The help goes to standard output; the keys come from the terminal, or, when
standard input is not a terminal, from its bytes (a byte 0 and the next one an extended key:
\0Q PgDn, \0I PgUp, \0P Down, \0G Home, \0O End). It does not use VEXTRA_DISPLAY: it writes
to the console as the DOS program did.

Exit status: 0 ended by a key or at the end of redirected input; 1 the terminal could not be
set up or standard output could not be written; 2 an unknown option; 128 + n ended by
signal n.

The manual: man askdoc (and man tile16, man tile4).
)";

int print(const char* text) {
  return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  // Arguments that do not start with "--" are passed over, as the pager always did.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with("--")) continue;
    if (argument == "--help") return print(kUsage);
    if (argument == "--version") return print("askdoc " VEXTRA_VERSION "\n");
    std::fprintf(stderr, "askdoc: unknown option '%s' (see askdoc --help)\n", argv[i]);
    return 2;
  }
  const auto document = askdoc::help_document();
  // A file that reaches the size limit fails the write (EFBIG), which ends the pager with its
  // message, rather than ending the process with no word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Closed (askdoc >&-): nothing could be shown, and a descriptor opened later would take its
  // number.
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0) return output_failed(errno);
  askdoc::FdOutput out(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1);

  TerminalEnd end;
  try {
    if (isatty(STDIN_FILENO) != 1) {
      askdoc::FdKeyInput keys(STDIN_FILENO);
      askdoc::Pager(document, out, keys).run();
    } else {
      end = page_with_terminal_keys(document, out);
      if (end.by_key) out.finish_line();
    }
  } catch (const askdoc::OutputFailed& failure) {
    return output_failed(failure.error);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "askdoc: %s\n", error.what());
    return 1;
  }
  // The terminal is back as it was; now end as the signal would have ended the program.
  if (end.signal_number != 0) end_by_signal(end.signal_number);
  return 0;
}
