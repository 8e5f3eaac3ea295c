#include "services/text/file_output.h"

#include "pc/code_page.h"
#include "services/failure.h"
#include "services/text/output_file.h"

namespace vx {

OrError<std::string> file_name_on_disk(std::string_view name) {
  if (name.empty()) return OrError<std::string>::failure(error::bad_file_name_or_number);
  std::string utf8;
  // Unsigned, because as negative values the characters from 128 up would pass for control
  // characters below.
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return OrError<std::string>::failure(error::bad_file_name);
    append_cp437_utf8(utf8, c);
  }
  return utf8;
}

FileOne::FileOne() = default;

FileOne::~FileOne() = default;

int FileOne::open(std::string_view name) {
  if (int failure = close(); failure != 0) return failure;
  OrError<std::string> on_disk = file_name_on_disk(name);
  if (!on_disk.has_value()) return on_disk.error();
  // Watching starts once the name is accepted, so the early returns above have nothing to release.
  signals_.watch(kEndingSignals, EndingSignalNotes::DefaultAction::note_only);
  return step([&] {
    OrError<std::unique_ptr<OutputFile>> opened = OutputFile::open(on_disk.value());
    if (opened.has_value()) file_ = opened.take();
    return opened.error();
  });
}

int FileOne::write_line(std::string_view text) {
  if (!file_) return error::bad_file_name_or_number;
  std::string line(text);
  line += "\r\n";
  return step([&] { return file_->write(line); });
}

int FileOne::close() {
  if (!file_) return 0;
  int failure = step([&] { return file_->commit(); });
  // step() keeps the file after a success, so a completed one is let go here.
  drop();
  return failure;
}

template <typename Step>
int FileOne::step(Step run) {
  int failure = 0;
  try {
    failure = run();
  } catch (...) {
    drop();  // the run ends during the save: nothing of it stays
    throw;
  }
  if (failure != 0) drop();
  end_if_signalled();
  return failure;
}

void FileOne::drop() {
  file_.reset();
  signals_.release();
}

void FileOne::end_if_signalled() {
  if (ending_signal() == 0) return;
  // Dropped first, since ending the run may throw past this point.
  drop();
  end_run_if_signalled();
}

}  // namespace vx
