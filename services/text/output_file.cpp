#include "services/text/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#include <sys/xattr.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "services/text/kept_copy.h"

namespace vx {
namespace {

constexpr std::string_view kTemporaryPrefix = ".vextra-";
constexpr size_t kTemporaryNameLength = kTemporaryPrefix.size() + 6;  // as mkostemp makes them

mode_t creation_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

#ifndef __EMSCRIPTEN__
bool is_temporary_name(std::string_view name) {
  if (name.size() != kTemporaryNameLength || name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
    return false;
  for (char c : name.substr(kTemporaryPrefix.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}
#endif

std::string temporary_name(const std::string& folder) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  return folder + "/" + std::string(kTemporaryPrefix) +
         random_letters({kLetters, sizeof kLetters - 1}, kTemporaryNameLength - kTemporaryPrefix.size());
}

// A lock on the new file while the save runs, so that another save into the folder can tell a
// temporary file in use from one that a killed save left.
void hold(int fd) {
#ifndef __EMSCRIPTEN__
  static_cast<void>(flock(fd, LOCK_EX | LOCK_NB));
#else
  (void)fd;
#endif
}

#ifndef __EMSCRIPTEN__
bool ignorable_attribute_failure(int failure) {
  // Not kept where the file system or the user's rights do not allow it: a new file could not
  // have it, whatever the save did.
  return failure == ENOTSUP || failure == EOPNOTSUPP || failure == EPERM || failure == EACCES ||
         failure == EINVAL || failure == ERANGE;
}
#endif

// Gives the new file the extended attributes of the old one at path (its own, user.*,
// security.*, trusted.*; the system's, access lists among them, go with the file's mode).
// The errno of a failure that loses one for want of room or of the disk, or 0.
int copy_attributes(const std::string& path, int fd) {
#ifndef __EMSCRIPTEN__
  std::string names;
  for (;;) {
    ssize_t size = llistxattr(path.c_str(), nullptr, 0);
    if (size <= 0) return size == 0 || ignorable_attribute_failure(errno) ? 0 : errno;
    names.assign(static_cast<size_t>(size), '\0');
    size = llistxattr(path.c_str(), names.data(), names.size());
    if (size >= 0) {
      names.resize(static_cast<size_t>(size));
      break;
    }
    if (errno != ERANGE) return ignorable_attribute_failure(errno) ? 0 : errno;
  }
  for (size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
    if (name.empty() || name.rfind("system.", 0) == 0) continue;
    std::string value;
    ssize_t size = lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size > 0) {
      value.assign(static_cast<size_t>(size), '\0');
      size = lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    }
    if (size < 0) continue;  // gone meanwhile, or not the user's to read
    value.resize(static_cast<size_t>(size));
    if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0 &&
        !ignorable_attribute_failure(errno))
      return errno;
  }
#else
  (void)path;
  (void)fd;
#endif
  return 0;
}

}  // namespace

void remove_abandoned_temporaries(const std::string& folder) {
#ifndef __EMSCRIPTEN__
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    if (!is_temporary_name(entry->d_name)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat named {};
    // Only a regular file is opened: opening a device can do things of its own.
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) continue;
    Descriptor fd(open_nonblocking(path.c_str(), O_RDONLY | O_NOFOLLOW));
    struct stat held {};
    // Free to lock: no save holds it any more. Still the same file under that name: remove it.
    if (fd.is_open() && fstat(fd.get(), &held) == 0 && S_ISREG(held.st_mode) &&
        flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
        same_file(held, named))
      unlink(path.c_str());
  }
  closedir(dir);
#else
  (void)folder;
#endif
}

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
// group at once, so that a save that cannot keep them writes in place instead. The file has
// no name until it is complete, where the file system allows: a kill leaves nothing.
int OutputFile::start_beside() {
  const std::string folder = directory_of(target_.path);
  remove_abandoned_temporaries(folder);
  Descriptor fd(unnamed_file_in(folder));
  unnamed_ = fd.is_open();
  if (!unnamed_) {
    temp_ = folder + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    fd = Descriptor(mkostemp(temp_.data(), O_CLOEXEC));
  }
  if (!fd.is_open()) {
    int failure = errno;
    temp_.clear();
    // A folder that takes no new file does not stop the save of a writable file in it.
    if (target_.way == SaveWay::replace && (failure == EACCES || failure == EPERM))
      return start_in_place();
    return failure;
  }
  hold(fd.get());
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
  // Read as well, to copy the old content before any of it changes; a file that only allows
  // writing can be written only while it is empty (checked at commit).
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
  unnamed_ = false;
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
    case SaveWay::in_place:
      failure = commit_in_place();
      break;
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
  const bool replacing = target_.way == SaveWay::replace;
  const mode_t mode = replacing ? target_.existing.st_mode & 07777 : creation_mode();
  if (replacing) {
    if (int failure = copy_attributes(target_.path, fd_.get()); failure != 0) return failure;
  }
  // The content must be on the disk before it takes the old file's place.
  if (fchmod(fd_.get(), mode) != 0 || fsync(fd_.get()) != 0) return errno;
  if (int failure = take_name(); failure != 0) return failure;
  if (int failure = fd_.close(); failure != 0) return failure;
  // The new name on the disk too: until then a power loss could bring the old file back.
  return sync_folder(directory_of(target_.path));
}

// The complete new file takes the target's name in one step.
int OutputFile::take_name() {
  if (unnamed_) {
    // Nothing there: the file is linked in under the name itself.
    if (target_.way == SaveWay::create) {
      int failure = link_unnamed_file(fd_.get(), target_.path);
      if (failure == 0) {
        unnamed_ = false;
        return 0;
      }
      if (failure != EEXIST) return failure;
    }
    // A link cannot replace a name: the file gets a name of its own beside it first.
    for (int attempt = 0;; ++attempt) {
      temp_ = temporary_name(directory_of(target_.path));
      int failure = link_unnamed_file(fd_.get(), temp_);
      if (failure == 0) break;
      temp_.clear();
      if (failure != EEXIST || attempt == 16) return failure;
    }
    unnamed_ = false;
  }
  if (rename(temp_.c_str(), target_.path.c_str()) != 0) return errno;
  temp_.clear();
  return 0;
}

int OutputFile::commit_in_place() {
  std::string old;
  if (OrError<std::string> read = read_whole(fd_.get()); read.has_value()) {
    old = read.take();
  } else {
    // Open only for writing: an old content that cannot be copied cannot be written over.
    struct stat st {};
    if (read.error() != EBADF) return read.error();
    if (fstat(fd_.get(), &st) != 0) return errno;
    if (st.st_size != 0) return EACCES;
  }
  std::optional<KeptCopy> copy;
  if (!old.empty()) {
    OrError<KeptCopy> made = KeptCopy::make(fd_.get(), target_.path, old);
    if (!made.has_value()) return made.error();
    copy.emplace(made.take());
  }
  Rewritten done = rewrite_in_place(fd_.get(), held_, old);
  if (done.failure == 0) {
    // Writing clears the set-user-ID and set-group-ID bits of a file; its owner (or the
    // superuser) sets them again.
    const mode_t mode = target_.existing.st_mode & 07777;
    struct stat now {};
    if (fstat(fd_.get(), &now) == 0 && (now.st_mode & 07777) != mode)
      static_cast<void>(fchmod(fd_.get(), mode));
  }
  // A copy goes once the file holds a whole content on the disk, the new one or the old one.
  if (copy && (done.failure == 0 || done.old_back)) copy->discard();
  int closing = fd_.close();
  return done.failure != 0 ? done.failure : closing;
}

}  // namespace vx
