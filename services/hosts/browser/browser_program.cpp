// The program runner of the page: the browser is the one host, and the run ends on the page.
#include <sys/stat.h>
#include <unistd.h>

#include "services/hosts/browser/browser_host.h"
#include "services/hosts/program.h"

namespace vx {
namespace {

// The page's in-memory file system starts the process in / with a file creation mask of 0777,
// under which file 1 would create files that nobody may read or write. Start as a shell starts
// a program: in the home folder, with the usual mask.
constexpr mode_t kUsualMask = 022;
constexpr const char* kHomeFolder = "/home/web_user";

}  // namespace

int run_program(const std::string& program_name, int argc, char** argv,
                const std::function<void(Machine&)>& body) {
  umask(kUsualMask);
  if (chdir(kHomeFolder) != 0) {
    // Without the home folder the files go to /, which the page offers all the same.
  }
  browser::BrowserHost host;
  Machine machine(host, program_name, command_tail(argc, argv));
  const int status = machine.run(body);
  host.shutdown(machine.screen());
  return status;
}

}  // namespace vx
