#include "editor/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace editor {
namespace {

std::string reason(int error_number) {
  switch (error_number) {
    case ENOENT:
      return "no such file";
    case ENOTDIR:
      return "no such folder";
    case EACCES:
    case EPERM:
      return "not allowed to read it";
    case ENAMETOOLONG:
      return "the name is too long";
    default:
      return std::strerror(error_number);
  }
}

vx::OrWhyNot<std::string> failure(std::string error) {
  return vx::OrWhyNot<std::string>::failure(std::move(error));
}

// Everything up to the end of the input, held to kLargestTextFile.
vx::OrWhyNot<std::string> read_to_end(int fd) {
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failure(std::string("cannot be read: ") + reason(errno));
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    // A file that grows while it is read, or a pipe, is held to the same limit.
    if (text.size() > kLargestTextFile)
      return failure("too large for a BASIC program (over 1 MiB)");
  }
  return text;
}

}  // namespace

vx::OrWhyNot<std::string> read_text_file(const std::string& name) {
  if (name.find('\0') != std::string::npos) return failure("no such file");
  // Not blocking, so that opening a pipe without a writer does not wait; a regular file reads
  // the same either way.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failure(reason(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return failure(reason(errno));
  if (S_ISDIR(info.st_mode)) return failure("a folder, not a file");
  if (!S_ISREG(info.st_mode)) return failure("not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > kLargestTextFile)
    return failure("too large for a BASIC program (over 1 MiB)");
  return read_to_end(fd);
}

vx::OrWhyNot<std::string> read_standard_input() {
  return read_to_end(STDIN_FILENO);
}

}  // namespace editor
