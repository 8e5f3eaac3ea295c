#include "pcterm/mode_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vx::pcterm {
namespace {

// Signals whose default action ends the process and that come from outside (a kill, the terminal,
// a limit); the real-time signals join them at run time. SIGPIPE and SIGXFSZ are among them,
// unless the program ignores them.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM,   SIGUSR1,
                                  SIGUSR2, SIGPIPE,   SIGALRM, SIGSTKFLT, SIGXCPU,
                                  SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,     SIGPWR};
// Signals of a fault in the program itself.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Job control and the terminal's size.
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// How long the key loop has to act on an ending signal before the handler ends the program.
constexpr long kGraceSeconds = 1;

// A signal handler reaches nothing but static storage, so this is the one place where the
// keeper holds state outside its object: where to post a signal, and what to put back when the
// handler itself must end the program. It is written only while the handlers are not installed.
struct HandlerState {
  volatile sig_atomic_t write_fd = -1;
  volatile sig_atomic_t in_fd = -1;
  volatile sig_atomic_t out_fd = -1;
  volatile sig_atomic_t ending = 0;
  volatile sig_atomic_t leave_length = 0;
  char leave[64] = {};
  termios original{};
  timer_t watchdog{};
  bool have_watchdog = false;
  int watchdog_signal = 0;
  std::array<struct sigaction, NSIG> previous{};
  std::array<bool, NSIG> caught{};
};
HandlerState state;

// Gives the terminal back from inside a handler, without waiting for anything: the modes at
// once, and the leave text only if the terminal takes it now.
void give_back_now() {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, nullptr);
  if (state.in_fd < 0) return;
  tcsetattr(state.in_fd, TCSANOW, &state.original);
  pollfd out{state.out_fd, POLLOUT, 0};
  if (state.leave_length > 0 && poll(&out, 1, 0) == 1 && (out.revents & POLLOUT)) {
    ssize_t ignored = write(state.out_fd, state.leave, static_cast<size_t>(state.leave_length));
    (void)ignored;
  }
}

[[noreturn]] void die_now(int sig) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // A signal whose default is to be ignored ends nothing; leave as the shell would read it.
  _exit(128 + sig);
}

void post(int sig) {
  const int saved_errno = errno;
  unsigned char byte = static_cast<unsigned char>(sig);
  if (state.write_fd >= 0) {
    ssize_t ignored = write(state.write_fd, &byte, 1);
    (void)ignored;
  }
  errno = saved_errno;
}

void on_job_signal(int sig) {
  post(sig);
}

void on_ending(int sig) {
  post(sig);
  if (state.ending != 0) return;
  state.ending = sig;
  if (state.have_watchdog) {
    itimerspec grace{};
    grace.it_value.tv_sec = kGraceSeconds;
    timer_settime(state.watchdog, 0, &grace, nullptr);
  }
}

void on_watchdog(int sig, siginfo_t* info, void*) {
  if (info->si_code != SI_TIMER) {
    // Sent from outside: a real-time signal that ends the program like the others.
    on_ending(sig);
    return;
  }
  if (state.ending == 0) return;
  give_back_now();
  die_now(state.ending);
}

void on_crash(int sig, siginfo_t* info, void*) {
  const int saved_errno = errno;
  give_back_now();
  // The action that was there before (the default, or a sanitizer's report) takes over: a fault
  // happens again when the handler returns, a signal that was sent is sent again.
  sigaction(sig, &state.previous[static_cast<std::size_t>(sig)], nullptr);
  if (info->si_code <= 0) raise(sig);
  errno = saved_errno;
}

std::vector<int> ending_signals() {
  std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int sig = SIGRTMIN; sig < SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

}  // namespace

TtouBlocked::TtouBlocked() {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &saved_);
}

TtouBlocked::~TtouBlocked() {
  sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

ModeKeeper::ModeKeeper(int in_fd, int out_fd, InterruptKeys interrupt_keys)
    : in_fd_(in_fd), out_fd_(out_fd), interrupt_keys_(interrupt_keys) {
  if (tcgetattr(in_fd_, &original_) != 0) {
    why_unusable_ = "the terminal's modes cannot be read";
    return;
  }
  if (state.in_fd >= 0) {
    why_unusable_ = "the terminal is kept already";
    return;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    why_unusable_ = "no descriptor is left for the terminal's signals";
    return;
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  install();
}

ModeKeeper::~ModeKeeper() {
  if (raw_) restore(false);
  if (!installed_) return;
  uninstall();
  close(read_fd_);
  close(write_fd_);
}

void ModeKeeper::set_leave_text(std::string_view text) {
  const std::size_t length = std::min(text.size(), sizeof state.leave);
  state.leave_length = 0;
  std::memcpy(state.leave, text.data(), length);
  state.leave_length = static_cast<sig_atomic_t>(length);
}

void ModeKeeper::install() {
  state.original = original_;
  state.in_fd = in_fd_;
  state.out_fd = out_fd_;
  state.write_fd = write_fd_;
  state.ending = 0;
  state.leave_length = 0;
  state.watchdog_signal = SIGRTMAX;
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = state.watchdog_signal;
  state.have_watchdog = timer_create(CLOCK_MONOTONIC, &event, &state.watchdog) == 0;

  auto catch_signal = [](int sig, void (*handler)(int),
                         void (*info_handler)(int, siginfo_t*, void*), int flags,
                         bool keep_ignored) {
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    // A signal that the program was started to ignore (nohup), or ignores by its own choice,
    // stays ignored: a hang-up then shows as the end of input, a broken pipe as a failed write.
    if (keep_ignored && before.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    if (info_handler != nullptr) {
      action.sa_sigaction = info_handler;
      action.sa_flags |= SA_SIGINFO;
    } else {
      action.sa_handler = handler;
    }
    sigaction(sig, &action, nullptr);
    state.previous[static_cast<std::size_t>(sig)] = before;
    state.caught[static_cast<std::size_t>(sig)] = true;
  };
  for (int sig : ending_signals()) catch_signal(sig, on_ending, nullptr, SA_RESTART, true);
  catch_signal(state.watchdog_signal, nullptr, on_watchdog, SA_RESTART, false);
  for (int sig : kJobSignals) catch_signal(sig, on_job_signal, nullptr, SA_RESTART, false);
  for (int sig : kCrashSignals) catch_signal(sig, nullptr, on_crash, 0, false);
  installed_ = true;
}

void ModeKeeper::uninstall() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!state.caught[static_cast<std::size_t>(sig)]) continue;
    sigaction(sig, &state.previous[static_cast<std::size_t>(sig)], nullptr);
    state.caught[static_cast<std::size_t>(sig)] = false;
  }
  if (state.have_watchdog) timer_delete(state.watchdog);
  state.have_watchdog = false;
  state.write_fd = -1;
  state.in_fd = -1;
  state.out_fd = -1;
  state.leave_length = 0;
  installed_ = false;
}

void ModeKeeper::enter_raw() const {
  set_raw(false);
}

void ModeKeeper::hold_all_keys() const {
  set_raw(true);
}

void ModeKeeper::set_raw(bool suspend_key_too) const {
  termios raw = original_;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  // Ctrl+Z keeps suspending, as a terminal user expects; the keeper gives the terminal back
  // while the program is stopped.
  raw.c_lflag |= ISIG;
  if (interrupt_keys_ == InterruptKeys::keys) {
    // The PC reads Ctrl+C as a key of its own (3) and Ctrl+\ as 28: the terminal must not turn
    // them into signals.
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  }
  if (suspend_key_too) raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  TtouBlocked in_any_job;
  tcsetattr(in_fd_, TCSANOW, &raw);
  raw_ = true;
}

void ModeKeeper::restore(bool drop_input) const {
  TtouBlocked in_any_job;
  tcsetattr(in_fd_, drop_input ? TCSAFLUSH : TCSADRAIN, &original_);
  raw_ = false;
}

ArrivedSignals ModeKeeper::take_signals() {
  ArrivedSignals arrived;
  std::array<unsigned char, 64> bytes{};
  for (;;) {
    const ssize_t n = read(read_fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      const int sig = bytes[static_cast<std::size_t>(i)];
      if (sig == SIGTSTP) {
        arrived.suspend = true;
      } else if (sig == SIGCONT) {
        arrived.resumed = true;
      } else if (sig == SIGWINCH) {
        arrived.resized = true;
      } else if (arrived.ending == 0) {
        arrived.ending = sig;
      }
    }
  }
  return arrived;
}

void ModeKeeper::suspend() {
  restore(false);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &stop, &mine);
  raise(SIGTSTP);
  // Continued: catch the next suspension again. The SIGCONT that woke the program is posted too.
  sigaction(SIGTSTP, &mine, nullptr);
  enter_raw();
}

void ModeKeeper::end_by(int sig) {
  {
    TtouBlocked in_any_job;
    // At once: a terminal that stopped reading would never let TCSADRAIN return.
    tcsetattr(in_fd_, TCSANOW, &original_);
  }
  uninstall();
  die_now(sig);
}

}  // namespace vx::pcterm
