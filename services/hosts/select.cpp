#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "services/hosts/host_module.h"

namespace vx {
namespace {

// Only looks for a non-empty variable and connects to nothing, so a stale DISPLAY passes here and
// fails later in try_window.
bool display_reachable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

HostStart try_window(const HostOptions& options) {
#ifdef VEXTRA_HAVE_WINDOW
  return open_host_module("window", options);
#else
  (void)options;
  return HostStart::failure("the window host is not built into this program");
#endif
}

HostStart try_terminal(const HostOptions& options) {
#ifdef VEXTRA_HAVE_TERMINAL
  return open_host_module("terminal", options);
#else
  (void)options;
  return HostStart::failure("the terminal host is not built into this program");
#endif
}

void note(const HostOptions& options, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", options.program_name.c_str(), text.c_str());
}

}  // namespace

std::unique_ptr<Host> select_host(const HostOptions& options) {
  const char* asked = std::getenv("VEXTRA_DISPLAY");
  std::string_view wanted = asked ? asked : "";
  if (wanted == "headless") return make_headless_host(options);
  if (wanted == "window" || wanted == "terminal") {
    HostStart start = wanted == "window" ? try_window(options) : try_terminal(options);
    if (!start) {
      note(options, start.error());
      return nullptr;
    }
    return start.take();
  }
  if (!wanted.empty()) {
    note(options, "VEXTRA_DISPLAY must be headless, window or terminal, not \"" +
                      std::string(wanted) + "\"");
    return nullptr;
  }

  if (!isatty(STDIN_FILENO)) return make_headless_host(options);
  if (display_reachable()) {
    HostStart window = try_window(options);
    if (window) return window.take();
#ifdef VEXTRA_HAVE_WINDOW
    note(options, window.error() + "; using the terminal");
#endif
  }
  HostStart terminal = try_terminal(options);
  if (terminal) return terminal.take();
  note(options, terminal.error() + "; reading keys as plain input");
  return make_headless_host(options);
}

}  // namespace vx
