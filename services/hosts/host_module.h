// The entry that a host module (the window host, the terminal host) exports, so that a program
// loads the libraries of a host only when it chooses that host. A module and the program that
// loads it are built from the same tree: the module names the version it was built for, and a
// program takes only a module of its own version.
#pragma once

#include <string>

#include "services/hosts/host_factories.h"

namespace vx {

// What a module exports: `vextra_host_version`, a C string, and `vextra_open_host`, which
// returns a host that the caller owns, or nullptr after setting why_not (a C entry cannot
// return the C++ HostStart, so the reason comes back through the reference).
using OpenHostFunction = Host* (*)(const HostOptions& options, std::string& why_not);

// Loads module `name` ("window" or "terminal") from the module folder beside the program
// (PROGRAM_DIR/../lib/vextra-utilities/vextra-NAME.so) and opens its host; why not, when the
// module is missing, cannot load, or its host cannot start.
HostStart open_host_module(const char* name, const HostOptions& options);

}  // namespace vx

// Defines the module's two exports around its host factory.
#define VEXTRA_HOST_MODULE(factory)                                                    \
  extern "C" __attribute__((visibility("default"))) const char vextra_host_version[] = \
      VEXTRA_VERSION;                                                                  \
  extern "C" __attribute__((visibility("default"))) vx::Host* vextra_open_host(        \
      const vx::HostOptions& options, std::string& why_not) {                          \
    vx::HostStart start = factory(options);                                            \
    if (!start) {                                                                      \
      why_not = start.error();                                                         \
      return nullptr;                                                                  \
    }                                                                                  \
    return start.take().release();                                                     \
  }
