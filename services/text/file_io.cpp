#include "services/text/file_io.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>

#include "services/ending_signal.h"

namespace vx {
namespace {

// Runs a system call again when a signal cut it short. Calls on a regular file take no time
// to speak of, and stopping one half-way would leave more to undo: they always go on.
template <typename Call>
auto retrying(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

// The same for a call that may wait (a device, a pipe): a signal that ends the program ends the
// run instead.
template <typename Call>
auto retrying_unless_ending(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
    end_run_if_signalled();
  }
}

// Waits until fd takes bytes again. The ending signals are held back while it is checked
// whether one came already, and let through only inside the wait itself, so that none can slip
// in between. 0, or the errno of a failure.
int wait_writable(int fd) {
  sigset_t ending;
  sigemptyset(&ending);
  for (int sig : kEndingSignals) sigaddset(&ending, sig);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &ending, &before);
  sigset_t during = before;
  for (int sig : kEndingSignals) sigdelset(&during, sig);
  pollfd wanted{fd, POLLOUT, 0};
  int result = 0;
  while (ending_signal() == 0) {
#ifdef __EMSCRIPTEN__
    // The web page's file system has neither signals nor writes that wait.
    (void)during;
    if (poll(&wanted, 1, -1) >= 0) break;
#else
    if (ppoll(&wanted, 1, nullptr, &during) >= 0) break;  // POLLERR: the write tells what
#endif
    if (errno != EINTR) {
      result = errno;
      break;
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  end_run_if_signalled();
  return result;
}

int write_at(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = retrying([&] { return pwrite(fd, bytes.data(), bytes.size(), offset); });
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return 0;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void Descriptor::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int Descriptor::close() {
  if (fd_ < 0) return 0;
  // Linux releases the descriptor even when close reports EINTR: never close it twice.
  int result = ::close(std::exchange(fd_, -1));
  return result == 0 || errno == EINTR ? 0 : errno;
}

int open_nonblocking(const char* path, int flags, int mode) {
  return retrying_unless_ending(
      [&] { return ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode); });
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = retrying_unless_ending([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n == 0) {
      return ENOSPC;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (int failure = wait_writable(fd); failure != 0) return failure;
    } else {
      return errno;
    }
  }
  return 0;
}

OrError<std::string> read_whole(int fd) {
  std::string content;
  char buffer[65536];
  for (off_t offset = 0;;) {
    ssize_t n = retrying([&] { return pread(fd, buffer, sizeof buffer, offset); });
    if (n < 0) return OrError<std::string>::failure(errno);
    if (n == 0) return content;
    content.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
}

Rewritten rewrite_in_place(int fd, std::string_view content, std::string_view old) {
  const off_t new_size = static_cast<off_t>(content.size());
  const off_t old_size = static_cast<off_t>(old.size());
  Rewritten result;
  // Room for the new content first, so that a full disk stops the save before any old byte
  // has changed. File systems without it still fail in the write below.
  if (new_size > old_size) {
    int failure = posix_fallocate(fd, 0, new_size);
    if (failure != 0 && failure != EOPNOTSUPP && failure != EINVAL) {
      retrying([&] { return ftruncate(fd, old_size); });
      result.failure = failure;
      return result;
    }
  }
  int failure = write_at(fd, content, 0);
  if (failure == 0 && retrying([&] { return ftruncate(fd, new_size); }) != 0) failure = errno;
  if (failure == 0 && retrying([&] { return fsync(fd); }) != 0) failure = errno;
  if (failure == 0) return result;
  result.failure = failure;
  // The old content back, every byte of it, and on the disk.
  result.old_back = write_at(fd, old, 0) == 0 &&
                    retrying([&] { return ftruncate(fd, old_size); }) == 0 &&
                    retrying([&] { return fsync(fd); }) == 0;
  return result;
}

int unnamed_file_in(const std::string& folder) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
  (void)folder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

int link_unnamed_file(int fd, const std::string& path) {
#ifndef __EMSCRIPTEN__
  const std::string own = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, own.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int failure = errno;
  if (failure == EEXIST) return failure;
  // Without /proc: the superuser may link a descriptor itself.
  if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return failure;
#else
  (void)fd;
  (void)path;
  return ENOTSUP;
#endif
}

int sync_folder(const std::string& folder) {
  Descriptor fd(retrying([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (!fd.is_open()) return errno;
  if (retrying([&] { return fsync(fd.get()); }) != 0 && errno != EINVAL) return errno;
  return fd.close();
}

std::string random_letters(std::string_view alphabet, size_t count) {
  // A byte past the last whole round of the alphabet is drawn again, so that no letter is
  // likelier than another. Should the random source fail (getentropy does only on kernels
  // before 3.17), the clock's bits still make each call's letters new.
  const size_t limit = 256 - 256 % alphabet.size();
  std::string letters;
  while (letters.size() < count) {
    unsigned char bytes[64];
    if (getentropy(bytes, sizeof bytes) != 0) {
      // clock_gettime, not std::chrono's clock, whose error path brings printf to the page.
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const uint64_t tick = static_cast<uint64_t>(now.tv_sec) * 1000000000u +
                            static_cast<uint64_t>(now.tv_nsec);
      for (size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<unsigned char>((tick >> (i % 8 * 8)) ^ (i * 97));
    }
    for (const unsigned char byte : bytes)
      if (byte < limit && letters.size() < count) letters += alphabet[byte % alphabet.size()];
  }
  return letters;
}

}  // namespace vx
