// One file being saved: the new content on its way to the file a name stands for, by the way
// that keeps that file's identity (see save_target.h). What each way promises:
// - create, replace: the new content goes into a file of its own, with no name until it is
//   complete and on the disk (O_TMPFILE; a named temporary .vextra-XXXXXX where the file
//   system has no unnamed files), then takes the name in one rename; the folder is put on the
//   disk after. At every moment the name holds the old file or the new one.
// - in_place: before the first old byte changes, a whole copy of the old content is on the
//   disk (kept_copy.h); it goes once the new content is on the disk. A failure writes the old
//   content back whole; a kill or a power loss leaves the copy, which the next run points to.
// Until commit succeeds, the old file is as it was; a failure removes whatever the save made.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "services/text/file_io.h"
#include "services/or_error.h"
#include "services/text/save_target.h"

namespace vx {

class OutputFile {
 public:
  // Opens the file under an operating system name for a save.
  static OrError<std::unique_ptr<OutputFile>> open(const std::string& name);
  ~OutputFile() { abandon(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Adds bytes to the new content. The error number of a failure (the save is then
  // abandoned), or 0.
  int write(std::string_view bytes);
  // Completes the save: the new content takes the old one's place. The error number, or 0.
  int commit();
  // Gives the save up: the old file stays as it was, a file made for the save goes.
  void abandon();

 private:
  explicit OutputFile(SaveTarget target) : target_(std::move(target)) {}
  int start_beside();
  int start_in_place();
  int commit_beside();
  int commit_in_place();
  int take_name();

  SaveTarget target_;
  Descriptor fd_;
  bool unnamed_ = false;  // fd_ is a file with no name yet (create, replace)
  std::string temp_;      // the new file's name beside the target, while it has one
  std::string held_;      // in_place: the new content until it is complete
};

// Removes the temporary files that saves into folder left when they were killed: those that no
// running save holds (each save holds a lock on its own).
void remove_abandoned_temporaries(const std::string& folder);

}  // namespace vx
