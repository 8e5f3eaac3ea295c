// The copy of a file's old content that a save in place keeps until the new content is on the
// disk, so that a kill or a power loss half-way leaves the old bytes somewhere whole.
//
// Names, for a save into DIR/NAME:
//   the copy      DIR/.NAME.vextra-old-ID, beside the file, where the folder takes a new file;
//                 else STATE/save-ID-NAME
//   its note      STATE/save-ID, a symbolic link to the file's absolute path
// STATE is $XDG_STATE_HOME/vextra-utilities (~/.local/state/vextra-utilities without it), ID
// eight hexadecimal digits, NAME cut to its first 100 bytes. The note is made first, so that a
// later run finds every copy that a save left, wherever it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/or_error.h"

namespace vx {

class KeptCopy {
 public:
  // Copies old, the whole content of the file open as fd under the name path, and puts the copy
  // and its folder on the disk. The errno of a failure: then nothing of it stays.
  static OrError<KeptCopy> make(int fd, const std::string& path, std::string_view old);

  KeptCopy(KeptCopy&&) noexcept = default;
  KeptCopy& operator=(KeptCopy&&) noexcept = default;
  KeptCopy(const KeptCopy&) = delete;
  KeptCopy& operator=(const KeptCopy&) = delete;
  // A copy that is neither discarded nor given up stays, with its note: the file at its name
  // may be neither the old one nor the new one.
  ~KeptCopy() = default;

  // Removes the copy and its note: the file holds a whole content again, on the disk.
  void discard();
  const std::string& where() const { return copy_; }

 private:
  KeptCopy() = default;
  std::string copy_;
  std::string note_;
};

// The folder of the notes and of the copies that cannot stand beside their file; empty when
// neither XDG_STATE_HOME nor a home folder is known.
std::string state_folder();

// For every copy that a save cut short left behind: the file's path and where the copy is.
struct LeftCopy {
  std::string file;
  std::string copy;
};
std::vector<LeftCopy> left_copies();

}  // namespace vx
