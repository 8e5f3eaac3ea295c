#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host_module.h"

namespace vx {
namespace {

bool display_reachable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<Host> try_window(const HostOptions& options, std::string& why_not) {
#ifdef VEXTRA_HAVE_WINDOW
  return open_host_module("window", options, why_not);
#else
  (void)options;
  why_not = "the window host is not built into this program";
  return nullptr;
#endif
}

std::unique_ptr<Host> try_terminal(const HostOptions& options, std::string& why_not) {
#ifdef VEXTRA_HAVE_TERMINAL
  return open_host_module("terminal", options, why_not);
#else
  (void)options;
  why_not = "the terminal host is not built into this program";
  return nullptr;
#endif
}

void note(const HostOptions& options, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", options.program_name.c_str(), text.c_str());
}

}  // namespace

std::unique_ptr<Host> select_host(const HostOptions& options) {
  std::string why_not;
  const char* asked = std::getenv("VEXTRA_DISPLAY");
  std::string_view wanted = asked ? asked : "";
  if (wanted == "headless") return make_headless_host(options);
  if (wanted == "window" || wanted == "terminal") {
    std::unique_ptr<Host> host =
        wanted == "window" ? try_window(options, why_not) : try_terminal(options, why_not);
    if (!host) note(options, why_not);
    return host;
  }
  if (!wanted.empty()) {
    note(options, "VEXTRA_DISPLAY must be headless, window or terminal, not \"" +
                      std::string(wanted) + "\"");
    return nullptr;
  }

  if (!isatty(STDIN_FILENO)) return make_headless_host(options);
  if (display_reachable()) {
    if (std::unique_ptr<Host> host = try_window(options, why_not)) return host;
#ifdef VEXTRA_HAVE_WINDOW
    note(options, why_not + "; using the terminal");
#endif
  }
  if (std::unique_ptr<Host> host = try_terminal(options, why_not)) return host;
  note(options, why_not + "; reading keys as plain input");
  return make_headless_host(options);
}

}  // namespace vx
