#include "services/text/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vx {
namespace {

mode_t creation_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

OrError<std::unique_ptr<OutputFile>> OutputFile::open(const std::string& name) {
  using Result = OrError<std::unique_ptr<OutputFile>>;
  OrError<SaveTarget> target = find_save_target(name);
  if (!target.has_value()) return Result::failure(target.error());
  std::unique_ptr<OutputFile> file(new OutputFile(target.take()));
  int failure = 0;
  switch (file->target_.way) {
    case SaveWay::create:
    case SaveWay::replace:
      failure = file->start_beside();
      break;
    case SaveWay::in_place:
      failure = file->start_in_place();
      break;
    case SaveWay::direct: {
      Descriptor fd(open_nonblocking(name.c_str(), O_WRONLY));
      struct stat st {};
      if (!fd.is_open())
        failure = errno;
      else if (fstat(fd.get(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        failure = EACCES;  // not what was there a moment ago
      file->fd_ = std::move(fd);
      break;
    }
  }
  if (failure != 0) {
    file->abandon();
    return Result::failure(file_error_number(failure));
  }
  return file;
}

// The new content goes into a new file beside the target, which gets the old file's owner and
// group at once, so that a save that cannot keep them writes in place instead.
int OutputFile::start_beside() {
  temp_ = directory_of(target_.path) + "/.vextra-XXXXXX";
  Descriptor fd(mkostemp(temp_.data(), O_CLOEXEC));
  if (!fd.is_open()) {
    int failure = errno;
    temp_.clear();
    // A folder that takes no new file does not stop the save of a writable file in it.
    if (target_.way == SaveWay::replace && (failure == EACCES || failure == EPERM))
      return start_in_place();
    return failure;
  }
  fd_ = std::move(fd);
  if (target_.way != SaveWay::replace) return 0;
  const struct stat& old = target_.existing;
  struct stat made {};
  if (fstat(fd_.get(), &made) != 0) return errno;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      fchown(fd_.get(), old.st_uid, old.st_gid) != 0) {
    abandon();
    return start_in_place();
  }
  return 0;
}

int OutputFile::start_in_place() {
  target_.way = SaveWay::in_place;
  // Read as well, to keep the old content until the new one is whole; a file that only allows
  // writing is written all the same.
  Descriptor fd(open_nonblocking(target_.path.c_str(), O_RDWR));
  if (!fd.is_open() && errno == EACCES)
    fd = Descriptor(open_nonblocking(target_.path.c_str(), O_WRONLY));
  if (!fd.is_open()) return errno;
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode) || !same_file(st, target_.existing)) return EACCES;
  fd_ = std::move(fd);
  return 0;
}

void OutputFile::abandon() {
  fd_.reset();
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  held_.clear();
}

int OutputFile::write(std::string_view bytes) {
  if (target_.way == SaveWay::in_place) {
    held_.append(bytes);
    return 0;
  }
  if (int failure = write_all(fd_.get(), bytes); failure != 0) {
    abandon();
    return file_error_number(failure);
  }
  return 0;
}

int OutputFile::commit() {
  int failure = 0;
  switch (target_.way) {
    case SaveWay::create:
    case SaveWay::replace:
      failure = commit_beside();
      break;
    case SaveWay::in_place: {
      failure = rewrite_in_place(fd_.get(), held_);
      // Writing clears the set-user-ID and set-group-ID bits of a file; its owner (or the
      // superuser) sets them again.
      const mode_t mode = target_.existing.st_mode & 07777;
      struct stat now {};
      if (failure == 0 && fstat(fd_.get(), &now) == 0 && (now.st_mode & 07777) != mode)
        static_cast<void>(fchmod(fd_.get(), mode));
      if (int closing = fd_.close(); failure == 0) failure = closing;
      break;
    }
    case SaveWay::direct:
      failure = fd_.close();
      break;
  }
  if (failure != 0) {
    abandon();
    return file_error_number(failure);
  }
  held_.clear();
  return 0;
}

int OutputFile::commit_beside() {
  const mode_t mode =
      target_.way == SaveWay::replace ? target_.existing.st_mode & 07777 : creation_mode();
  // The content must be on the disk before it takes the old file's place.
  if (fchmod(fd_.get(), mode) != 0 || fsync(fd_.get()) != 0) return errno;
  if (int failure = fd_.close(); failure != 0) return failure;
  if (rename(temp_.c_str(), target_.path.c_str()) != 0) return errno;
  temp_.clear();
  return 0;
}

}  // namespace vx
