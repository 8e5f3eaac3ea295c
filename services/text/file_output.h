// File 1: one sequential text file for writing. A regular file that exists is replaced only
// once the new content is complete (written beside it, then renamed over it), so a failure
// leaves the old file as it was. Devices and pipes are written directly.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

namespace vx {

class OutputFile {
 public:
  // Creates or empties the file; nullptr and the error number of the failure in error.
  static std::unique_ptr<OutputFile> open(const std::string& name, int& error);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes all bytes; the error number of a failure (the file is then abandoned), or 0.
  int write(std::string_view bytes);
  // Completes the file: the new content takes the old one's place. The error number, or 0.
  int commit();

 private:
  OutputFile() = default;
  void abandon();

  int fd_ = -1;
  std::string target_;
  std::string temp_;  // empty when writing directly
  mode_t mode_ = 0666;
};

// The error number for an operating system error (errno) met while saving.
int file_error_number(int os_error);

}  // namespace vx
