// One file being saved: the new content on its way to the file a name stands for, by the way
// that keeps that file's identity (see save_target.h). Until commit succeeds, the old file is
// as it was; a failure removes whatever the save had made.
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

  SaveTarget target_;
  Descriptor fd_;
  std::string temp_;  // the new file beside the target (create, replace)
  std::string held_;  // in_place: the new content until it is complete
};

}  // namespace vx
