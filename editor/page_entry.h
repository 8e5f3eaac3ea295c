// The page's build only: while an editor runs, the page can ask for the exports and the check
// of the pattern on its code screen (vx_page_export), with the options of the command line.
#pragma once

#include "editor/command_line.h"
#include "services/machine.h"

namespace editor {

// Serves vx_page_export from this program and machine while it lives.
class PageExports {
 public:
  PageExports(const ProgramOptions& program, const vx::Machine& machine);
  ~PageExports();
  PageExports(const PageExports&) = delete;
  PageExports& operator=(const PageExports&) = delete;
};

}  // namespace editor
