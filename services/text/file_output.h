// File 1, the machine's one sequential text file for writing, as its own component: the name
// as typed, the save in progress, and the signals that may end the program during it. Every
// operation returns the error number of its failure, or 0; the machine turns a number into
// its failure.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/ending_signal.h"
#include "services/or_error.h"

namespace vx {

class OutputFile;

class FileOne {
 public:
  FileOne();
  ~FileOne();
  FileOne(const FileOne&) = delete;
  FileOne& operator=(const FileOne&) = delete;

  // Creates the file, or empties it if it exists. The name is code page 437 text, as the
  // screen shows it; the file's name on disk is the UTF-8 of those characters.
  [[nodiscard]] int open(std::string_view name);
  // The text and CR LF.
  [[nodiscard]] int write_line(std::string_view text);
  // Completes the file (nothing to do when none is open).
  [[nodiscard]] int close();
  bool is_open() const { return file_ != nullptr; }

 private:
  // Runs one step of the save: a failure gives the save up, and so does the end of the run
  // (an exception, or an ending signal noted meanwhile, which then ends the run).
  template <typename Step>
  int step(Step run);
  void drop();
  void end_if_signalled();

  std::unique_ptr<OutputFile> file_;
  // While a file is open, the signals that end a program are noted, so that a wait in the
  // save ends on them, and one that arrives during the save ends the run once the save is
  // given up or done.
  EndingSignalNotes signals_;
};

// The operating system's name for a file name as typed: the UTF-8 of its characters. Empty
// names and control characters give their error number.
OrError<std::string> file_name_on_disk(std::string_view name);

}  // namespace vx
