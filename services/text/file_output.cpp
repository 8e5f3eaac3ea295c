#include "text/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "failure.h"
#include "machine.h"

namespace vx {
namespace {

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t creation_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int file_error_number(int os_error) {
  switch (os_error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::disk_full;
    case ENAMETOOLONG:
    case EILSEQ:
    case ELOOP:
      return error::bad_file_name;
    case EMFILE:
    case ENFILE:
      return error::too_many_files;
    case EBUSY:
    case ETXTBSY:
    case EPERM:
      return error::permission_denied;
    case ENOENT:
    case ENOTDIR:
      return error::path_not_found;
    case EIO:
      return error::device_io_error;
    default:  // EACCES, EROFS, EISDIR and the rest
      return error::path_file_access_error;
  }
}

std::unique_ptr<OutputFile> OutputFile::open(const std::string& name, int& error) {
  auto failed = [&error](int number) {
    error = number;
    return nullptr;
  };
  if (name.empty()) return failed(error::bad_file_name_or_number);
  for (unsigned char c : name)
    if (c < 32 || c == 127) return failed(error::bad_file_name);

  std::unique_ptr<OutputFile> file(new OutputFile);
  file->target_ = name;
  file->mode_ = creation_mode();

  struct stat st {};
  if (stat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return failed(error::path_file_access_error);
    if (!S_ISREG(st.st_mode)) {
      // A device or a pipe: there is nothing to keep, so write to it directly.
      file->fd_ = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (file->fd_ < 0) return failed(file_error_number(errno));
      return file;
    }
    // A file without write permission counts as read-only, even for the superuser.
    if ((st.st_mode & 0222) == 0 || access(name.c_str(), W_OK) != 0)
      return failed(error::path_file_access_error);
    file->mode_ = st.st_mode & 07777;
    // Replace what a symbolic link points to, not the link.
    if (char resolved[PATH_MAX]; realpath(name.c_str(), resolved)) file->target_ = resolved;
  } else if (errno != ENOENT) {
    return failed(file_error_number(errno));
  }

  std::string temp = directory_of(file->target_) + "/.vextra-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return failed(file_error_number(errno));
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  file->fd_ = fd;
  file->temp_ = temp;
  return file;
}

OutputFile::~OutputFile() {
  abandon();
}

void OutputFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

int OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int number = file_error_number(n < 0 ? errno : ENOSPC);
      abandon();
      return number;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int OutputFile::commit() {
  if (fd_ < 0) return 0;
  int failure = 0;
  if (!temp_.empty()) {
    // The content must be on the disk before it takes the old file's place.
    if (fchmod(fd_, mode_) != 0 || fsync(fd_) != 0) failure = errno;
  }
  if (::close(fd_) != 0 && failure == 0) failure = errno;
  fd_ = -1;
  if (failure == 0 && !temp_.empty() && rename(temp_.c_str(), target_.c_str()) != 0)
    failure = errno;
  if (failure != 0) {
    abandon();
    return file_error_number(failure);
  }
  temp_.clear();
  return 0;
}

void Machine::open_output(const std::string& name) {
  // Opening file 1 again closes what it held first, as BASIC does.
  close_files();
  int failure = 0;
  file_ = OutputFile::open(name, failure);
  if (!file_) fail(failure);
}

void Machine::write_line(std::string_view text) {
  if (!file_) fail(error::bad_file_name_or_number);
  std::string line(text);
  line += "\r\n";
  if (int failure = file_->write(line); failure != 0) {
    file_.reset();
    fail(failure);
  }
}

int Machine::commit_file() {
  if (!file_) return 0;
  std::unique_ptr<OutputFile> file = std::move(file_);
  return file->commit();
}

void Machine::close_files() {
  if (int failure = commit_file(); failure != 0) fail(failure);
}

}  // namespace vx
