#include "services/text/save_target.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "services/failure.h"
#include "services/text/file_io.h"

namespace vx {
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;

OrError<SaveTarget> failed(int os_error) {
  return OrError<SaveTarget>::failure(file_error_number(os_error));
}

// Where the symbolic links of path lead: the first path that is no link, whether it exists or
// not; or the errno of a failure.
OrError<std::string> follow_links(std::string path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
      return errno == ENOENT ? OrError<std::string>(path) : OrError<std::string>::failure(errno);
    if (!S_ISLNK(st.st_mode)) return path;
    char link[PATH_MAX];
    ssize_t n = readlink(path.c_str(), link, sizeof link);
    if (n < 0) return OrError<std::string>::failure(errno);
    if (static_cast<size_t>(n) == sizeof link) return OrError<std::string>::failure(ENAMETOOLONG);
    std::string next(link, static_cast<size_t>(n));
    path = !next.empty() && next.front() == '/' ? next : directory_of(path) + "/" + next;
  }
  return OrError<std::string>::failure(ELOOP);
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new file would lose what makes this one: its other names, or an access list that the mode
// bits cannot carry.
bool identity_needs_place(const std::string& path, const struct stat& st) {
#ifdef __EMSCRIPTEN__
  (void)path;  // the web page's file system has no access lists
  return st.st_nlink > 1;
#else
  return st.st_nlink > 1 || getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
#endif
}

}  // namespace

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

OrError<SaveTarget> find_save_target(const std::string& name) {
  SaveTarget target;
  target.path = name;
  struct stat st {};
  if (stat(name.c_str(), &st) != 0) {
    if (errno != ENOENT) return failed(errno);
    // Nothing there, or a dangling link: create what the link names.
    OrError<std::string> end = follow_links(name);
    if (!end.has_value()) return failed(end.error());
    target.path = end.take();
    return target;
  }
  if (S_ISDIR(st.st_mode)) return failed(EISDIR);
  target.existing = st;
  if (!S_ISREG(st.st_mode)) {
    target.way = SaveWay::direct;
    return target;
  }
  // A file without write permission counts as read-only, even for the superuser.
  if ((st.st_mode & 0222) == 0 || faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0)
    return failed(EACCES);
  // A new file takes the old one's place where its links lead. A link that the system
  // resolves on its own (a descriptor's name in /proc) leads nowhere on a path: write there in
  // place.
  OrError<std::string> end = follow_links(name);
  struct stat found {};
  if (end.has_value() && lstat(end.value().c_str(), &found) == 0 && same_file(found, st)) {
    target.path = end.take();
    target.way = identity_needs_place(target.path, st) ? SaveWay::in_place : SaveWay::replace;
  } else {
    target.way = SaveWay::in_place;
  }
  return target;
}

}  // namespace vx
