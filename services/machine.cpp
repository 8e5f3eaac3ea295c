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

Machine::Machine(Host& host, std::string program_name, std::string argument,
                 TimeOfDay time_of_day)
    : host_(host),
      program_name_(std::move(program_name)),
      argument_(std::move(argument)),
      time_of_day_(std::move(time_of_day)) {
  // The program finds the PC in text mode with 80 columns, its screen blank.
  switch_mode(0);
}

Machine::~Machine() = default;

void Machine::set_error_handler(std::function<void()> handler) { handler_ = std::move(handler); }

void Machine::beep() { host_.beep(); }

void Machine::end_program() {
  try {
    close_files();
  } catch (const ServiceError&) {
    // The program is over; there is nobody left to tell, and the old file is kept.
  }
  if (screen_.mode != 0 || screen_.columns != 80) switch_mode(0);
  throw ProgramEnd{0};
}

int Machine::run(const std::function<void(Machine&)>& body) {
  try {
    try {
      body(*this);
      end_program();
    } catch (const ServiceError& failure) {
      error_number_ = failure.number;
      if (!handler_) default_failure(failure.number);
      // The handler never returns to the failed operation; a failure inside it takes the
      // default path.
      std::function<void()> handler = std::move(handler_);
      handler_ = nullptr;
      try {
        handler();
        end_program();
      } catch (const ServiceError& again) {
        error_number_ = again.number;
        default_failure(again.number);
      }
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

}  // namespace vx
