#include "services/ending_signal.h"

#include "services/host.h"

namespace vx {
namespace {

// A signal handler can reach only static storage: the signal noted, and the handlers that the
// notes hand each signal on to. An entry is written only while no note is installed for its
// signal.
volatile sig_atomic_t noted_signal = 0;
constexpr int kSignalLimit = 65;
struct sigaction handed_on[kSignalLimit];
volatile sig_atomic_t raised_as_sigterm[kSignalLimit];

void note_and_hand_on(int sig, siginfo_t* info, void* context) {
  note_ending_signal(sig);
  const struct sigaction& next = handed_on[sig];
  if (next.sa_flags & SA_SIGINFO)
    next.sa_sigaction(sig, info, context);
  else if (next.sa_handler != SIG_DFL && next.sa_handler != SIG_IGN)
    next.sa_handler(sig);
  else if (raised_as_sigterm[sig] && sig != SIGTERM)
    raise(SIGTERM);  // noted first, so the run still ends with this signal's number
}

bool noted_already(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == note_and_hand_on;
}

}  // namespace

void note_ending_signal(int sig) noexcept {
  if (noted_signal == 0) noted_signal = sig;
}

int ending_signal() noexcept {
  return noted_signal;
}

void forget_ending_signal() noexcept {
  noted_signal = 0;
}

void end_run_if_signalled() {
  if (int sig = ending_signal(); sig != 0) throw InputEnded{128 + sig, "interrupted"};
}

void EndingSignalNotes::watch(std::span<const int> signals, DefaultAction default_action) {
  for (int sig : signals) {
    if (sig <= 0 || sig >= kSignalLimit) continue;
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    const bool has_handler = (before.sa_flags & SA_SIGINFO) ||
                             (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN);
    const bool is_default = !has_handler && before.sa_handler == SIG_DFL;
    // An ignored signal ends nothing; a note already installed hands on by itself.
    if (noted_already(before) || (!has_handler && !is_default)) continue;
    handed_on[sig] = before;
    raised_as_sigterm[sig] = default_action == DefaultAction::as_sigterm;
    struct sigaction note {};
    note.sa_sigaction = note_and_hand_on;
    note.sa_flags = SA_SIGINFO;  // without SA_RESTART
    sigemptyset(&note.sa_mask);
    sigaction(sig, &note, nullptr);
    watched_.push_back(sig);
  }
}

void EndingSignalNotes::release() {
  for (int sig : watched_) sigaction(sig, &handed_on[sig], nullptr);
  watched_.clear();
}

}  // namespace vx
