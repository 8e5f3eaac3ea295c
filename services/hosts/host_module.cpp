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

// The Debian packages that hold the libraries the host modules link, by the name the loader
// reports missing; the package recommends them, so a system without a display may lack them.
struct LibraryPackage {
  const char* soname;
  const char* package;
};
constexpr std::array<LibraryPackage, 7> kLibraryPackages = {{
    {"libSDL2-2.0.so.0", "libsdl2-2.0-0"},
    {"libX11.so.6", "libx11-6"},
    {"libchafa.so.0", "libchafa0"},
    {"libglib-2.0.so.0", "libglib2.0-0"},
    {"libtermkey.so.1", "libtermkey1"},
    {"libunibilium.so.4", "libunibilium4"},
    {"libz.so.1", "zlib1g"},
}};

// What to install when the loader's error names a library that is not there ("libX.so.1:
// cannot open shared object file: ..."), or nothing for any other error.
std::string missing_library_advice(const char* error, const std::string& module) {
  if (!error) return {};
  const std::string text = error;
  const size_t colon = text.find(": cannot open shared object file");
  if (colon == std::string::npos) return {};
  const std::string library = text.substr(0, colon);
  if (library == module) return {};  // the module itself is missing, and the note names it
  for (const LibraryPackage& entry : kLibraryPackages) {
    if (library == entry.soname) return std::string("; install the package ") + entry.package;
  }
  return "; install the package that holds " + library;
}

}  // namespace

HostStart open_host_module(const char* name, const HostOptions& options) {
  const std::string folder = program_folder();
  if (folder.empty()) {
    return HostStart::failure(std::string("cannot find the folder of the program to load the ") +
                              name + " host from");
  }
  const std::string path = folder + "/../lib/vextra-utilities/vextra-" + name + ".so";
  // The module stays loaded to the end of the run: the host's code must outlive the host.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = dlerror();
    return HostStart::failure(std::string("cannot load the ") + name + " host (" +
                              (error ? error : path) + ")" + missing_library_advice(error, path));
  }
  const auto* version = static_cast<const char*>(dlsym(module, "vextra_host_version"));
  auto open = reinterpret_cast<OpenHostFunction>(dlsym(module, "vextra_open_host"));
  if (!version || !open || std::strcmp(version, VEXTRA_VERSION) != 0) {
    dlclose(module);
    return HostStart::failure(std::string("the ") + name + " host at " + path +
                              " is not from this version (" + VEXTRA_VERSION + ")");
  }
  std::string why_not;
  std::unique_ptr<Host> host(open(options, why_not));
  if (!host) return HostStart::failure(std::move(why_not));
  return HostStart(std::move(host));
}

}  // namespace vx
