// What a save writes to: the file a name stands for, found through its symbolic links, and the
// way the new content reaches it.
#pragma once

#include <sys/stat.h>

#include <string>

#include "services/or_error.h"

namespace vx {

enum class SaveWay {
  // Nothing there yet: the content goes into a new file beside it, which takes the name once
  // it is complete.
  create,
  // A regular file: the same, the new file given the old one's owner, group and mode.
  replace,
  // A regular file whose identity a new file could not keep (more than one name, an access
  // list): written over, the old content kept until the new one is whole.
  in_place,
  // A device or a pipe: written as the lines come.
  direct,
};

struct SaveTarget {
  SaveWay way = SaveWay::create;
  // The file itself: where the name's symbolic links lead (a dangling link: the file that it
  // names, which the save creates).
  std::string path;
  // The file found there (replace, in_place).
  struct stat existing {};
};

// The target of a save under an operating system name, or the error number why there is none
// (a directory, a read-only file, a missing folder...).
OrError<SaveTarget> find_save_target(const std::string& name);

// The folder part of a path ("." for a bare name).
std::string directory_of(const std::string& path);

}  // namespace vx
