#include "signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace vx::term {
namespace {

constexpr std::array kForwarded = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kCrashes = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A signal handler can reach nothing but static storage, so this is the one place where the
// host keeps state outside its object: where to post a signal, and what to put back on a crash.
// It is written only while the signals are being installed or removed.
struct HandlerState {
  volatile sig_atomic_t write_fd = -1;
  volatile sig_atomic_t in_fd = -1;
  volatile sig_atomic_t out_fd = -1;
  termios original{};
};
HandlerState handler_state;

void post_signal(int sig) {
  int saved_errno = errno;
  unsigned char byte = static_cast<unsigned char>(sig);
  if (handler_state.write_fd >= 0) {
    ssize_t ignored = write(handler_state.write_fd, &byte, 1);
    (void)ignored;
  }
  errno = saved_errno;
}

void on_crash(int sig) {
  // Only async-signal-safe calls: tcsetattr and write.
  if (handler_state.in_fd >= 0) {
    tcsetattr(handler_state.in_fd, TCSANOW, &handler_state.original);
    static constexpr char kReset[] = "\033[0m\033[?25h\r\n";
    ssize_t ignored = write(handler_state.out_fd, kReset, sizeof kReset - 1);
    (void)ignored;
  }
  // SA_RESETHAND has put back the default action; SA_NODEFER lets it act at once.
  raise(sig);
}

}  // namespace

SignalWatch::SignalWatch(int in_fd, int out_fd, const termios& original) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  handler_state.original = original;
  handler_state.in_fd = in_fd;
  handler_state.out_fd = out_fd;
  handler_state.write_fd = write_fd_;
  install();
}

SignalWatch::~SignalWatch() {
  if (read_fd_ < 0) return;
  uninstall();
  handler_state.write_fd = -1;
  handler_state.in_fd = -1;
  handler_state.out_fd = -1;
  close(read_fd_);
  close(write_fd_);
}

void SignalWatch::install() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int sig : kForwarded) {
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    // A signal that the program was started to ignore (nohup) stays ignored: the hang-up then
    // shows as the end of input.
    if (before.sa_handler == SIG_IGN && sig != SIGTSTP && sig != SIGCONT && sig != SIGWINCH)
      continue;
    action.sa_handler = post_signal;
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
    previous_.emplace_back(sig, before);
  }
  for (int sig : kCrashes) {
    action.sa_handler = on_crash;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    struct sigaction before {};
    sigaction(sig, &action, &before);
    previous_.emplace_back(sig, before);
  }
}

void SignalWatch::uninstall() {
  for (const auto& [sig, before] : previous_) sigaction(sig, &before, nullptr);
  previous_.clear();
}

std::vector<int> SignalWatch::take() {
  std::vector<int> signals;
  std::array<unsigned char, 64> bytes{};
  for (;;) {
    ssize_t n = read(read_fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    signals.insert(signals.end(), bytes.begin(), bytes.begin() + n);
  }
  return signals;
}

void SignalWatch::stop_process() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &stop, &mine);
  raise(SIGTSTP);
  // Continued: catch the next suspension again. The SIGCONT that woke us is posted as well.
  sigaction(SIGTSTP, &mine, nullptr);
}

void SignalWatch::die_by(int sig) {
  uninstall();
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // A signal whose default is to be ignored ends nothing; leave as the shell would read it.
  std::_Exit(128 + sig);
}

}  // namespace vx::term
