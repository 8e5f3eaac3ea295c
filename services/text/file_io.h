// The system calls of a save, with what every one of them must do: a call that a signal cut
// short goes on unless the signal ends the program, and a device that takes no more for now is
// waited for only as long as no such signal arrives.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "services/or_error.h"

namespace vx {

// An open file descriptor, closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor() { reset(); }

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  void reset();
  // Closes it; the errno of a failure, or 0.
  int close();

 private:
  int fd_ = -1;
};

// Opens without waiting: a pipe that nobody reads fails at once (ENXIO) instead of blocking.
// The descriptor, or -1 with errno set.
int open_nonblocking(const char* path, int flags, int mode = 0);

// Writes all bytes, waiting while a device or pipe is full. The errno of a failure, or 0. An
// ending signal during the wait ends the run (InputEnded).
int write_all(int fd, std::string_view bytes);

// The whole content of a regular file, read from its start; or the errno of a failure (EBADF
// for a descriptor open only for writing).
OrError<std::string> read_whole(int fd);

// What became of a file written over in place.
struct Rewritten {
  int failure = 0;      // the errno of the failure, or 0
  bool old_back = true;  // after a failure: the old content is back, whole and on the disk
};

// Writes the new content over the file's own, in place, cuts the file to its length and puts
// it on the disk. When that fails, old (the file's whole content before) is written back whole,
// the file cut to its old length and put on the disk again.
Rewritten rewrite_in_place(int fd, std::string_view content, std::string_view old);

// A new file in folder that has no name, open for writing (O_TMPFILE): the descriptor, or -1
// with errno set, also where the file system has no such files.
int unnamed_file_in(const std::string& folder);
// Gives the unnamed file open as fd the name path, which must be free: the file appears there
// whole, at once. The errno of a failure (EEXIST: the name is taken), or 0.
int link_unnamed_file(int fd, const std::string& path);

// Puts a folder's entries on the disk (a new name, a name gone). The errno of a failure, or 0;
// a file system that cannot do so for folders (EINVAL) counts as done.
int sync_folder(const std::string& folder);

// The error number for an operating system error (errno) met while saving.
int file_error_number(int os_error);

// count letters drawn at random from alphabet (at most 256 letters), each equally likely.
std::string random_letters(std::string_view alphabet, size_t count);

}  // namespace vx
