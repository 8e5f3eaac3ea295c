#include "services/hosts/program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "services/hosts/host_factories.h"
#include "services/snapshot.h"
#include "services/text/escaped_text.h"
#include "services/text/kept_copy.h"

namespace vx {
namespace {

// A save in place that a kill or a power loss cut short left a copy of the file's old content:
// one line each, before anything else is shown, says where it is.
void point_to_left_copies(const char* program) {
  for (const LeftCopy& left : left_copies())
    std::fprintf(stderr, "%s: the old content of %s, whose save was cut short, is in %s\n",
                 program, escaped_controls(left.file).c_str(), escaped_controls(left.copy).c_str());
}

}  // namespace

int run_program(const std::string& program_name, int argc, char** argv,
                const std::function<void(Machine&)>& body) {
  // A pipe whose reader went away and a file that reaches the size limit must fail the write
  // (EPIPE, EFBIG) and reach the program as its failure, instead of ending the process with no
  // word and a temporary file left behind.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  point_to_left_copies(argv[0]);
  std::unique_ptr<Host> host = select_host(HostOptions{program_name});
  if (!host) return 1;
  Machine machine(*host, program_name, command_tail(argc, argv));
  int status = 0;
  const char* note = nullptr;
  try {
    status = machine.run(body);
  } catch (const InputEnded& end) {
    note = end.note;
    status = end.status;
  }
  const char* prefix = std::getenv("VEXTRA_SNAPSHOT");
  const bool snapshot_failed = prefix && *prefix && !write_snapshot(machine.screen(), prefix);
  errno = 0;
  host->shutdown(machine.screen());
  // With SIGPIPE ignored, a reader of the final screen that went away shows as a failed write:
  // the run ends as that signal would have ended it.
  if (std::ferror(stdout) && errno == EPIPE) status = 128 + SIGPIPE;
  // The notes come after the host has put the terminal back, below the final screen.
  if (note) std::fprintf(stderr, "%s: %s\n", argv[0], note);
  if (snapshot_failed)
    std::fprintf(stderr, "%s: cannot write the snapshot %s.json/.png\n", argv[0], prefix);
  return status;
}

}  // namespace vx
