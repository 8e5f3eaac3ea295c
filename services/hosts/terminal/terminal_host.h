// The terminal host: the virtual PC in a terminal (also over SSH). Text mode as characters on
// the terminal's main screen, so that the last screen stays when the program ends; graphics
// modes as pixels where the terminal shows them, else as block symbols; keys from the
// terminal's escape sequences.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "services/hosts/terminal/cell_painter.h"
#include "services/host.h"
#include "pcterm/key_decoder.h"
#include "pcterm/mode_keeper.h"
#include "services/hosts/terminal/pixel_picture.h"
#include "services/hosts/terminal/symbol_picture.h"
#include "services/hosts/terminal/terminal_traits.h"
#include "services/hosts/terminal/tty.h"

namespace vx::term {

class TerminalHost final : public Host {
 public:
  // in_fd and out_fd must be the terminal; check with why_unusable() before the host is used.
  // With text_out_fd (not -1), the final text screen's rows also go there at shutdown, as the
  // headless host writes them: the terminal was opened as /dev/tty because standard output is
  // not one.
  TerminalHost(int in_fd, int out_fd, char** envp, int text_out_fd = -1);
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Empty when the host can work, else why not.
  std::string why_unusable() const;

  void present(const Frame& frame) override;
  // Keys, and while a graphics screen is shown the mouse's presses, releases and moves with a
  // button held, at the frame pixel that the cell under the pointer shows.
  std::optional<Event> next_event(int timeout_ms) override;
  void beep() override;
  bool console_redirected() const override { return false; }
  void shutdown(const Frame& frame) override;

 private:
  // What the terminal's bottom row says, below the screen.
  enum class Notice { none, size_needed, approximate };
  // The part of the terminal that shows the PC's screen.
  struct Area {
    int columns = 0;
    int rows = 0;
    Notice notice = Notice::none;
    friend bool operator==(const Area&, const Area&) = default;
  };
  Area area_for(const Frame& frame) const;

  void draw();
  void draw_graphics(const Area& area, std::string& out);
  void place_cursor(const Area& area, std::string& out);
  void append_notice(Notice notice, std::string& out);
  // Resets the colours, puts the cursor below the screen's last used row and shows it.
  void append_leave(std::string& out);
  void write_out(const std::string& out);

  // Waits for input or a signal up to timeout_ms; reads what came. Throws InputEnded at the
  // end of input.
  void wait_for_input(int timeout_ms);
  // Reads what the terminal sent into the key decoder; false at the end of input.
  bool read_terminal();
  void handle_signals();
  void suspend();
  [[noreturn]] void end_by_signal(int sig);
  // Takes the next key (or pointer event) out of the decoder; beeps for characters that the PC
  // cannot type.
  std::optional<Event> decoded_input();
  // Switches the terminal's mouse reports on while a graphics screen is shown, off otherwise.
  void append_mouse_mode(bool on, std::string& out);
  // Asks the terminal whether it shows sixels, once, when chafa's database does not say.
  void ask_for_pixels();
  void take_pixel_answer();
  // Gives the terminal back as found.
  void restore(bool drop_input);
  // Writes the last output before the modes go back; true when keys typed ahead were pending
  // and the terminal's answer that follows them has not come (it may come later).
  bool write_last(std::string& out);
  // Whether keys typed ahead wait in the terminal driver.
  bool input_pending() const;
  // Reads (and drops) keys until the terminal's answer to a status request, at most
  // kAnswerWait; whether it came.
  bool wait_for_status_answer();

  int in_fd_;
  int out_fd_;
  char** envp_;
  int text_out_fd_;
  pcterm::ModeKeeper keeper_;
  pcterm::KeyDecoder keys_;
  TerminalTraits traits_;
  TermSize size_;
  CellPainter painter_;
  SymbolPicture symbols_;
  std::unique_ptr<PixelPicture> pixels_;
  CellGrid grid_;
  CellGrid strip_;  // the rows below a sixel image

  Frame frame_;
  bool have_frame_ = false;
  bool redraw_all_ = true;
  std::optional<Area> drawn_area_;
  bool image_shown_ = false;  // a sixel or kitty image is on the screen
  std::optional<uint64_t> drawn_graphics_version_;
  bool notice_shown_ = false;
  std::optional<bool> cursor_shown_;
  std::optional<std::chrono::steady_clock::time_point> partial_since_;
  bool asked_for_pixels_ = false;
  bool answer_taken_ = false;
  bool terminal_gone_ = false;
  bool restored_ = false;
  bool mouse_reports_ = false;  // the terminal sends mouse reports
  bool mouse_asked_ = false;    // the reports were switched on at some time
  uint8_t mouse_buttons_ = 0;   // the buttons held, as the reports tell
};

}  // namespace vx::term
