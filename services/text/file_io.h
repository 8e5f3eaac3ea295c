// The system calls of a save, with what every one of them must do: a call that a signal cut
// short goes on unless the signal ends the program, and a device that takes no more for now is
// waited for only as long as no such signal arrives.
#pragma once

#include <string_view>
#include <utility>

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

// Writes the new content over the file's own, in place: the part of the old content that the
// new one covers is kept in memory until the new content is complete, and put back when the
// write fails (when fd can read); the file is cut to its new length only at the end. The errno
// of a failure, or 0.
int rewrite_in_place(int fd, std::string_view content);

// The error number for an operating system error (errno) met while saving.
int file_error_number(int os_error);

}  // namespace vx
