// What ends a run by unwinding the program's stack: the only exceptions of the services. All of
// them derive from RunEnd. Everything else that can go wrong comes back as a value: an error
// number (0 for none) or an empty std::optional.
#pragma once

namespace vx {

struct RunEnd {};

// Thrown by end_program; carries the exit status to the program's entry.
struct ProgramEnd : RunEnd {
  explicit ProgramEnd(int exit_status = 0) : status(exit_status) {}
  int status;
};

// A failure that no handler takes, on its way to the default failure path in Machine::run.
struct ServiceError : RunEnd {
  explicit ServiceError(int error_number) : number(error_number) {}
  int number;
};

// Thrown by a host when no more input can come (end of standard input, a closed window).
struct InputEnded : RunEnd {
  explicit InputEnded(int exit_status = 2, const char* why = "end of input")
      : status(exit_status), note(why) {}
  int status;  // exit status of the run
  const char* note;
};

}  // namespace vx
