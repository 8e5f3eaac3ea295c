// The terminal mode keeper: key-at-a-time input while a program reads keys, and the terminal
// given back as it was found on every way out: the program's end, a signal that ends it, a crash,
// a suspension (Ctrl+Z) until the program is continued.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string>
#include <string_view>

namespace vx::pcterm {

// While one lives, SIGTTOU is blocked: the terminal can be given back (written to, its modes set)
// even when the shell has already made the program a background job, as when Ctrl+Z stopped the
// rest of its job first. Unblocked, the kernel would stop the program halfway.
class TtouBlocked {
 public:
  TtouBlocked();
  ~TtouBlocked();
  TtouBlocked(const TtouBlocked&) = delete;
  TtouBlocked& operator=(const TtouBlocked&) = delete;

 private:
  sigset_t saved_{};
};

// What the signals that arrived since the last look ask for.
struct ArrivedSignals {
  int ending = 0;        // the first signal that ends the program, or 0
  bool suspend = false;  // Ctrl+Z (SIGTSTP)
  bool resumed = false;  // continued (SIGCONT): someone else had the terminal meanwhile
  bool resized = false;  // SIGWINCH
};

class ModeKeeper {
 public:
  // How Ctrl+C and Ctrl+\ reach the program: as keys of their own (3 and 28), or as the signals
  // that end it.
  enum class InterruptKeys { keys, signals };

  // Records the modes of in_fd and catches the signals: every signal whose default ends the
  // process (unless it is ignored already, as after nohup or by the program's own choice), the
  // crashes, SIGTSTP, SIGCONT and SIGWINCH. Ending and stopping signals are posted to fd(), for
  // the program's key loop; on a crash the handler itself gives the terminal back and then lets
  // the crash take its course (so a sanitizer's report still comes). An ending signal that the
  // key loop has not acted on within a second ends the program from the handler, so that a
  // terminal that stopped reading cannot hold it. Does not change the modes yet; the destructor
  // puts them back if they are still changed.
  ModeKeeper(int in_fd, int out_fd, InterruptKeys interrupt_keys);
  ~ModeKeeper();
  ModeKeeper(const ModeKeeper&) = delete;
  ModeKeeper& operator=(const ModeKeeper&) = delete;

  // Empty when the keeper can work, else why not.
  const std::string& why_unusable() const { return why_unusable_; }
  // Readable when a signal has arrived.
  int fd() const { return read_fd_; }
  const termios& original() const { return original_; }

  // Bytes written to the terminal before it is given back on a crash or a forced end (colours
  // reset, cursor shown), at most 64.
  void set_leave_text(std::string_view text);

  // Key-at-a-time input without echo, Enter as CR; output processing is left alone. Ctrl+Z
  // still suspends.
  void enter_raw() const;
  // As enter_raw, and Ctrl+Z a key too: for the last moments before the modes are put back,
  // when a suspension would make the terminal driver discard the output on its way.
  void hold_all_keys() const;
  // Puts back the modes as found. drop_input discards what was typed but not read (a late
  // answer of the terminal would otherwise land on the shell's command line).
  void restore(bool drop_input) const;

  ArrivedSignals take_signals();
  // Gives the terminal back, stops the program as SIGTSTP would have, and takes the terminal
  // again once the program is continued.
  void suspend();
  // Gives the terminal back without waiting for the output to drain, and ends the program by
  // sig with its default action, so that the exit status tells the signal.
  [[noreturn]] void end_by(int sig);

 private:
  void install();
  void uninstall();
  void set_raw(bool suspend_key_too) const;

  int in_fd_;
  int out_fd_;
  InterruptKeys interrupt_keys_;
  termios original_{};
  std::string why_unusable_;
  int read_fd_ = -1;
  int write_fd_ = -1;
  bool installed_ = false;
  mutable bool raw_ = false;
};

}  // namespace vx::pcterm
