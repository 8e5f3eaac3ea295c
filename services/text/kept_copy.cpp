#include "services/text/kept_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "services/text/file_io.h"
#include "services/text/save_target.h"

namespace vx {
namespace {

constexpr std::string_view kNotePrefix = "save-";
constexpr size_t kIdLength = 8;
constexpr size_t kLongestNamePart = 100;
// A note without its copy is a save that ended before it made one, or after it removed it;
// one that old belongs to no save still running.
constexpr auto kStaleNote = std::chrono::hours(1);

std::string random_id() {
  return random_letters("0123456789abcdef", kIdLength);
}

std::string name_part(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > kLongestNamePart) name.resize(kLongestNamePart);
  return name;
}

std::string beside_name(const std::string& file, const std::string& id) {
  return directory_of(file) + "/." + name_part(file) + ".vextra-old-" + id;
}

std::string state_name(const std::string& folder, const std::string& file, const std::string& id) {
  return folder + "/" + std::string(kNotePrefix) + id + "-" + name_part(file);
}

// Where the file open as fd is: the system's own name for it, which no symbolic link and no
// name in /proc stands between; else path made absolute.
std::string file_path(int fd, const std::string& path) {
  const std::string own = "/proc/self/fd/" + std::to_string(fd);
  char real[PATH_MAX];
  ssize_t n = readlink(own.c_str(), real, sizeof real);
  if (n > 0 && static_cast<size_t>(n) < sizeof real && real[0] == '/') {
    std::string found(real, static_cast<size_t>(n));
    constexpr std::string_view kGone = " (deleted)";
    if (found.size() < kGone.size() || found.substr(found.size() - kGone.size()) != kGone)
      return found;
  }
  if (!path.empty() && path.front() == '/') return path;
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}

// Makes the folder and those above it that are missing, for the user alone.
int make_folders(const std::string& folder) {
  for (size_t slash = 1; slash != std::string::npos;) {
    slash = folder.find('/', slash + 1);
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

// Makes a new file holding content under path, which appears there only whole and on the disk
// (a file with no name until then; else one named path + ".part" meanwhile), and puts its
// folder on the disk. The errno of a failure, and then no file.
int write_new_file(const std::string& path, std::string_view content) {
  const std::string folder = directory_of(path);
  Descriptor fd(unnamed_file_in(folder));
  const bool unnamed = fd.is_open();
  const std::string part = path + ".part";
  if (!unnamed)
    fd = Descriptor(::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.is_open()) return errno;
  int failure = write_all(fd.get(), content);
  if (failure == 0 && fsync(fd.get()) != 0) failure = errno;
  if (failure == 0) {
    if (unnamed)
      failure = link_unnamed_file(fd.get(), path);
    else if (rename(part.c_str(), path.c_str()) != 0)
      failure = errno;
  }
  if (!unnamed && failure != 0) unlink(part.c_str());
  if (int closing = fd.close(); failure == 0) failure = closing;
  if (failure == 0) failure = sync_folder(folder);
  if (failure != 0) unlink(path.c_str());
  return failure;
}

// Whether a folder merely takes no new file (not the user's, full, read-only, the name too
// long for it): the state folder may take the copy instead. Any other failure (the disk's)
// stops the save.
bool folder_refuses(int failure) {
  return failure == EACCES || failure == EPERM || failure == EROFS || failure == ENOSPC ||
         failure == EDQUOT || failure == ENAMETOOLONG || failure == EEXIST || failure == EMLINK;
}

}  // namespace

std::string state_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/vextra-utilities";
  const char* home = std::getenv("HOME");
  std::string home_folder = home && home[0] == '/' ? home : "";
  if (home_folder.empty()) {
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/') home_folder = entry->pw_dir;
  }
  if (home_folder.empty()) return {};
  return home_folder + "/.local/state/vextra-utilities";
}

OrError<KeptCopy> KeptCopy::make(int fd, const std::string& path, std::string_view old) {
  KeptCopy copy;
  const std::string folder = state_folder();
  const std::string file = file_path(fd, path);
  std::string id;
  // The note first: a copy made is always found. Without a state folder the copy beside the
  // file is still made, though no later run will point to it.
  if (!folder.empty() && make_folders(folder) == 0) {
    for (int attempt = 0; attempt < 16 && copy.note_.empty(); ++attempt) {
      id = random_id();
      const std::string note = folder + "/" + std::string(kNotePrefix) + id;
      if (symlink(file.c_str(), note.c_str()) == 0)
        copy.note_ = note;
      else if (errno != EEXIST)
        break;
    }
    // A disk that fails here would fail the save's own steps too: nothing changes yet.
    if (!copy.note_.empty()) {
      if (int failure = sync_folder(folder); failure != 0) {
        unlink(copy.note_.c_str());
        return OrError<KeptCopy>::failure(failure);
      }
    }
  }
  if (copy.note_.empty()) id = random_id();
  const std::string beside = beside_name(file, id);
  int failure = write_new_file(beside, old);
  if (failure == 0) {
    copy.copy_ = beside;
    return copy;
  }
  // A folder that takes no new file (or has no room): the state folder holds the copy.
  if (!copy.note_.empty() && folder_refuses(failure)) {
    const std::string kept = state_name(folder, file, id);
    failure = write_new_file(kept, old);
    if (failure == 0) {
      copy.copy_ = kept;
      return copy;
    }
  }
  if (!copy.note_.empty()) unlink(copy.note_.c_str());
  return OrError<KeptCopy>::failure(failure);
}

void KeptCopy::discard() {
  // The new content is on the disk before this: the copy's removal need not be.
  if (!copy_.empty()) unlink(copy_.c_str());
  if (!note_.empty()) unlink(note_.c_str());
  copy_.clear();
  note_.clear();
}

std::vector<LeftCopy> left_copies() {
  std::vector<LeftCopy> left;
  const std::string folder = state_folder();
  if (folder.empty()) return left;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return left;
  const auto now = std::chrono::system_clock::now();
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != kNotePrefix.size() + kIdLength || name.rfind(kNotePrefix, 0) != 0)
      continue;
    const std::string note = folder + "/" + name;
    const std::string id = name.substr(kNotePrefix.size());
    struct stat st {};
    char target[PATH_MAX];
    if (lstat(note.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    ssize_t n = readlink(note.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) == sizeof target) continue;
    const std::string file(target, static_cast<size_t>(n));
    bool found = false;
    for (const std::string& copy : {beside_name(file, id), state_name(folder, file, id)}) {
      struct stat kept {};
      if (lstat(copy.c_str(), &kept) == 0 && S_ISREG(kept.st_mode)) {
        left.push_back({file, copy});
        found = true;
        break;
      }
    }
    if (!found && now - std::chrono::system_clock::from_time_t(st.st_mtime) > kStaleNote)
      unlink(note.c_str());
  }
  closedir(dir);
  return left;
}

}  // namespace vx
