#include "services/snapshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

std::FILE* open_snapshot_file(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe waits for a reader.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace vx
