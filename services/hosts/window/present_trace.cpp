#include "services/hosts/window/present_trace.h"

#include <chrono>
#include <cstdlib>

namespace vx::window {

PresentTrace::PresentTrace() {
  const char* path = std::getenv("VEXTRA_TRACE_PRESENT");
  // An existing file is emptied; one that cannot be opened leaves file_ null, which means no
  // trace.
  if (path != nullptr && *path != '\0') file_ = std::fopen(path, "w");
}

PresentTrace::~PresentTrace() {
  if (file_ != nullptr) std::fclose(file_);
}

// Begins a line without ending it: the caller must have checked file_ first, and writes the rest
// and the newline.
void PresentTrace::stamp() {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  long long us = std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count();
  std::fprintf(file_, "%lld ", us);
}

void PresentTrace::line(const char* text) {
  if (file_ == nullptr) return;
  stamp();
  std::fprintf(file_, "%s\n", text);
  // Flushing each line lets a script read it while the host still runs.
  std::fflush(file_);
}

void PresentTrace::opening() {
  line("open");
}

void PresentTrace::copied(size_t bytes) {
  if (file_ == nullptr) return;
  stamp();
  std::fprintf(file_, "copied %zu\n", bytes);
  std::fflush(file_);
}

void PresentTrace::key(Key key) {
  if (file_ == nullptr) return;
  stamp();
  // Both parts are printed as numbers, so Ctrl+C reads "key 3 0".
  std::fprintf(file_, "key %d %d\n", key.ch, key.scan);
  std::fflush(file_);
}

void PresentTrace::shown(const Frame& frame, Rect picture, Size output) {
  if (file_ == nullptr) return;
  stamp();
  std::fprintf(file_, "shown %d %llu %d %d %d %d %d %d\n", frame.mode,
               static_cast<unsigned long long>(frame.version), picture.x, picture.y, picture.w,
               picture.h, output.w, output.h);
  std::fflush(file_);
}

}  // namespace vx::window
