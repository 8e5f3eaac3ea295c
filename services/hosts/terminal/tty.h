// The terminal device itself: its modes, its size and writing to it.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace vx::term {

// The terminal's size in character cells, and in pixels where it tells them (0 otherwise).
struct TermSize {
  int columns = 80;
  int rows = 25;
  int width_px = 0;
  int height_px = 0;
  friend bool operator==(const TermSize&, const TermSize&) = default;
};

// The size of the terminal on fd; 80 x 25 when it does not say.
TermSize query_size(int fd);

// Writes all of bytes, through interruptions and a full output queue. False when the terminal
// is gone (a hang-up), so that the caller can stop drawing.
bool write_all(int fd, std::string_view bytes);

// While one lives, SIGTTOU is blocked: the host can give the terminal back (write, set its modes)
// even when the shell has already made it a background job, as when Ctrl+Z stopped the rest of
// its job first. Unblocked, the kernel would stop it halfway.
class TtouBlocked {
 public:
  TtouBlocked();
  ~TtouBlocked();
  TtouBlocked(const TtouBlocked&) = delete;
  TtouBlocked& operator=(const TtouBlocked&) = delete;

 private:
  sigset_t saved_{};
};

// The modes of the terminal as the host found them, and the key-at-a-time mode it reads keys in.
class TtyModes {
 public:
  // Records the modes of fd; ok() says whether fd is a terminal whose modes could be read.
  explicit TtyModes(int fd);
  bool ok() const { return ok_; }
  const termios& original() const { return original_; }

  // Key-at-a-time input without echo; Ctrl+C and Ctrl+\ arrive as keys, while Ctrl+Z still
  // suspends. Output processing is left alone.
  void enter_raw() const;
  // Puts back the modes as found. drop_input discards what was typed but not read (a late
  // answer of the terminal would otherwise land on the shell's command line).
  void restore(bool drop_input) const;

 private:
  int fd_;
  bool ok_ = false;
  termios original_{};
};

}  // namespace vx::term
