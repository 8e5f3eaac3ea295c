#include "services/hosts/host_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace vx {
namespace {

// The folder of the running program, from the kernel's link to its executable.
std::string program_folder() {
  std::array<char, 4096> path{};
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  std::string folder(path.data(), static_cast<size_t>(n));
  size_t slash = folder.rfind('/');
  return slash == std::string::npos ? std::string{} : folder.substr(0, slash);
}

}  // namespace

HostStart open_host_module(const char* name, const HostOptions& options) {
  const std::string folder = program_folder();
  if (folder.empty()) {
    return {nullptr, std::string("cannot find the folder of the program to load the ") + name +
                         " host from"};
  }
  const std::string path = folder + "/../lib/vextra-utilities/vextra-" + name + ".so";
  // The module stays loaded to the end of the run: the host's code must outlive the host.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = dlerror();
    return {nullptr,
            std::string("cannot load the ") + name + " host (" + (error ? error : path) + ")"};
  }
  const auto* version = static_cast<const char*>(dlsym(module, "vextra_host_version"));
  auto open = reinterpret_cast<OpenHostFunction>(dlsym(module, "vextra_open_host"));
  if (!version || !open || std::strcmp(version, VEXTRA_VERSION) != 0) {
    dlclose(module);
    return {nullptr, std::string("the ") + name + " host at " + path +
                         " is not from this version (" + VEXTRA_VERSION + ")"};
  }
  std::string why_not;
  std::unique_ptr<Host> host(open(options, why_not));
  return {std::move(host), std::move(why_not)};
}

}  // namespace vx
