// Signals that end a program, as seen by code that waits outside the hosts' key loops (a save
// waiting for a device). A host's signal handler notes the signal here; a wait that a signal
// cut short (EINTR) asks whether it was one of these, and then ends the run on the usual path
// with the exit status 128 + the signal's number.
#pragma once

#include <signal.h>

#include <array>
#include <span>
#include <vector>

namespace vx {

// Async-signal-safe: records that sig arrived. The first signal noted is the one that counts.
void note_ending_signal(int sig) noexcept;
// The signal noted, or 0 while none has arrived.
int ending_signal() noexcept;
// Ends the run if an ending signal arrived: throws InputEnded with 128 + its number.
void end_run_if_signalled();
// Forgets a noted signal (for tests that hold several runs in one process).
void forget_ending_signal() noexcept;

// The signals whose default action ends a program (SIGPIPE and SIGXFSZ aside, which the
// programs ignore so that a write fails instead).
inline constexpr std::array<int, 10> kEndingSignals = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};

// While it lives, each watched signal that is not ignored is first noted, then goes on to the
// handler that was installed before. Calls cut short by a watched signal are not restarted, so
// a blocked call sees EINTR. What happens to a signal that had its default action depends on
// who watches: code that ends the run itself once it has seen the note (a save) takes them
// (DefaultAction::note_only), so that it can finish on the usual path; a host whose library
// turns SIGTERM into a way out of its own (SDL's quit) has them noted and then raised as SIGTERM
// (DefaultAction::as_sigterm), so that every ending signal leaves by that one way.
class EndingSignalNotes {
 public:
  enum class DefaultAction { note_only, as_sigterm };

  EndingSignalNotes() = default;
  ~EndingSignalNotes() { release(); }
  EndingSignalNotes(const EndingSignalNotes&) = delete;
  EndingSignalNotes& operator=(const EndingSignalNotes&) = delete;

  void watch(std::span<const int> signals, DefaultAction default_action);
  // Puts back the handlers that were there before.
  void release();

 private:
  std::vector<int> watched_;
};

}  // namespace vx
