#include "machine.h"

#include <ctime>

#include "text/file_output.h"

namespace vx {

double system_time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

Machine::Machine(Host& host, std::string program_name, std::string argument, TimeOfDay time_of_day)
    : host_(host),
      program_name_(std::move(program_name)),
      argument_(std::move(argument)),
      time_of_day_(std::move(time_of_day)) {
  // The program finds the PC in text mode with 80 columns, its screen blank.
  switch_mode(0);
}

Machine::~Machine() = default;

void Machine::set_error_handler(std::function<void()> handler) {
  handler_ = std::move(handler);
}

void Machine::beep() {
  host_.beep();
}

void Machine::end_program() {
  // A file still open is completed; if that fails, the program is over and there is nobody left
  // to tell, and the old file is kept.
  commit_file();
  if (screen_.mode != 0 || screen_.columns != 80) switch_mode(0);
  // The final screen shows the cursor where the program left it.
  sync_cursor();
  throw ProgramEnd{0};
}

int Machine::run(const std::function<void(Machine&)>& body) {
  try {
    try {
      body(*this);
      end_program();
    } catch (const ServiceError& failure) {
      // Only failures that no handler took come here.
      default_failure(failure.number);
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

}  // namespace vx
