// Constructors of the hosts. Each gives the host, or says why it cannot start.
#pragma once

#include <memory>
#include <string>

#include "services/host.h"
#include "services/or_error.h"

namespace vx {

struct HostOptions {
  std::string program_name;  // "TILE16"; names the window
};

// A host that started, or why none could.
using HostStart = OrWhyNot<std::unique_ptr<Host>>;

std::unique_ptr<Host> make_headless_host(const HostOptions& options);
HostStart make_window_host(const HostOptions& options);
HostStart make_terminal_host(const HostOptions& options);

// The host that VEXTRA_DISPLAY asks for, or the automatic choice: standard input not a terminal
// gives headless; else a reachable display and a window that opens give the window; else the
// terminal. A host that cannot start falls back to the next with a note on standard error.
// nullptr (after a message) when the host asked for cannot be had.
std::unique_ptr<Host> select_host(const HostOptions& options);

}  // namespace vx
