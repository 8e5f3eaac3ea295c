// Error messages and the default failure path.
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "services/machine.h"

namespace vx {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 10> kMessages = {{
    {error::illegal_function_call, "Illegal function call"},
    {error::overflow, "Overflow"},
    {error::bad_file_name_or_number, "Bad file name or number"},
    {error::device_io_error, "Device I/O error"},
    {error::disk_full, "Disk full"},
    {error::bad_file_name, "Bad file name"},
    {error::too_many_files, "Too many files"},
    {error::permission_denied, "Permission denied"},
    {error::path_file_access_error, "Path/File access error"},
    {error::path_not_found, "Path not found"},
}};

// The pause before "Hit any key" waits, so that a key already on its way is not taken as the
// answer.
constexpr auto kPauseBeforeKey = std::chrono::milliseconds(300);

}  // namespace

std::string_view error_message(int number) {
  for (const auto& [n, text] : kMessages)
    if (n == number) return text;
  return "Unprintable error";
}

void Machine::fail(int error_number) {
  error_number_ = error_number;
  if (!handler_) throw ServiceError{error_number};
  // The handler never returns to the failed operation; a failure inside it takes the default
  // path, since the handler is no longer registered then.
  std::function<void()> handler = std::move(handler_);
  handler_ = nullptr;
  handler();
  end_program();
}

void Machine::default_failure(int error_number) {
  std::string name = program_name_;
  name.resize(std::max<size_t>(name.size(), 8), ' ');
  // The location names the failure, as a code address would; it is only a reference.
  char location[16];
  std::snprintf(location, sizeof location, "%04X:%04X", 0x1A2Fu, 0x0100u + error_number);
  text_.new_line();
  put_text(std::string(error_message(error_number)) + " in module " + name + " at address " +
           location);
  text_.new_line();
  finish_with_keypress();
}

void Machine::finish_with_keypress() {
  if (!host_.console_redirected()) {
    text_.new_line();
    put_text("Hit any key to return to system");
    host_.awaiting(Awaiting::any_key);
    keys_.present_if_changed();
    std::this_thread::sleep_for(kPauseBeforeKey);
    keys_.discard_typed_ahead();
    keys_.next_key();
    text_.new_line();
  }
  end_program();
}

void Machine::break_program() {
  put_text("*Break*");
  finish_with_keypress();
}

}  // namespace vx
