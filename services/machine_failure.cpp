// The machine's failure paths and its ways to the end: the program's handler, the default
// failure message, "Hit any key to return to system", Ctrl+C's "*Break*".
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "services/machine.h"

namespace vx {
namespace {

// The pause before "Hit any key" waits, so that a key already on its way is not taken as the
// answer.
constexpr auto kPauseBeforeKey = std::chrono::milliseconds(300);

// The value in upper-case hexadecimal, at least four digits (as printf's %04X writes it).
std::string hex_word(unsigned value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[value % 16]);
    value /= 16;
  } while (value != 0 || digits.size() < 4);
  return digits;
}

}  // namespace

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
  const std::string location = hex_word(0x1A2Fu) + ":" + hex_word(0x0100u + error_number);
  text_.new_line();
  put_text(std::string(error_message(error_number)) + " in module " + name + " at address " +
           location);
  text_.new_line();
  // A failure ends the run with status 1, as a file that cannot be opened does.
  finish_with_keypress(1);
}

void Machine::finish_with_keypress(int status) {
  if (!host_.console_redirected()) {
    text_.new_line();
    put_text("Hit any key to return to system");
    host_.awaiting(Awaiting::any_key);
    presenter_.present_if_changed();
    std::this_thread::sleep_for(kPauseBeforeKey);
    keys_.discard_typed_ahead();
    keys_.next_key();
    text_.new_line();
  }
  end_program(status);
}

void Machine::break_program() {
  put_text("*Break*");
  finish_with_keypress(0);
}

}  // namespace vx
