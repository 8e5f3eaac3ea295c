// The virtual PC that the editors run on: a façade over the machine's components, each of which
// owns its own state: the text output (cursor, colours, text window), the graphics screen (modes,
// colours shown, viewport), the keyboard, the clock, line input and file 1. The frame, the screen
// as plain data, is the display memory that text output and graphics both write. The failure
// handler and the end of the run are the façade's own. Operations keep the names the editors use;
// a failing operation reports its error number through fail() and leaves the machine as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/failure.h"
#include "services/frame.h"
#include "services/graphics/screen.h"
#include "services/host.h"
#include "services/text/clock.h"
#include "services/text/file_output.h"
#include "services/text/keyboard.h"
#include "services/text/line_input.h"
#include "services/text/output.h"
#include "services/text/presenter.h"

namespace vx {

class Machine {
 public:
  Machine(Host& host, std::string program_name, std::string argument,
          TimeOfDay time_of_day = system_time_of_day);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- Text screen ---
  void clear_screen();
  // Offers the text that a host's copy (the window's Ctrl+Shift+C) takes instead of the
  // screen's, until the screen is cleared or the mode changes: the code on a code screen.
  void offer_copy(std::string text);
  void set_colors(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  void move_cursor(int row, int column);
  void put_text(std::string_view text);
  void put_line(std::string_view text = {});
  void put_number(int number);
  void put_formatted(std::string_view picture, int number);
  int cursor_row() const { return text_.cursor_row(); }
  int cursor_column() const { return text_.cursor_column(); }
  void set_text_window(int top, int bottom);
  void set_text_width(int columns);

  // --- Keyboard, clock, command line ---
  int16_t input_integer();
  std::string input_text();
  // input_text whose entry starts with a preset text, the cursor after it, editable as if typed.
  std::string input_text_from(std::string_view preset);
  // What the program waits for goes to the host with each wait (see Awaiting): the prompts say
  // a number or a line, a question of one key waits with Awaiting::yes_no.
  std::string wait_key(Awaiting what = Awaiting::any_key);
  // Tells the host what the next waits are for, where no call above says it (an editor's grid
  // polls with Awaiting::grid).
  void awaiting(Awaiting what);
  std::string poll_key();
  // As poll_key, and the pointer events that only the editors' grids and legends answer to.
  PolledInput poll_input();
  // As poll_input, for a wait that shows and decides nothing new until the clock reads a value
  // that `changes` accepts: the host may sleep until a key or that tick.
  PolledInput poll_input(const ClockChange& changes);
  float clock_seconds() const;
  const std::string& command_argument() const { return argument_; }

  // --- File 1 ---
  void open_output(const std::string& name);
  void write_line(std::string_view text);
  void close_files();

  // --- Failures and the end ---
  void set_error_handler(std::function<void()> handler);
  // The number of the failure that the handler is running for (0 before any).
  int error_number() const { return error_number_; }
  void beep();
  // Ends the program with an exit status (0, or 1 after a failure).
  [[noreturn]] void end_program(int status = 0);

  // --- Graphics screen ---
  void set_screen_mode(int mode, std::optional<int> colour_switch = std::nullopt);
  void draw_line(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt,
                 Corner second = Corner::absolute);
  void draw_box(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt,
                Corner second = Corner::absolute);
  void fill_box(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt,
                Corner second = Corner::absolute);
  void set_viewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                    std::optional<int> border = std::nullopt);
  void reset_viewport();
  void paint_tile(int x, int y, std::string_view tile, std::optional<int> border = std::nullopt);

  // --- A screen shown over another one and taken away again (an editor's key help) ---
  struct SavedScreen {
    Frame frame;
    TextOutput::State text;
    GraphicsScreen::State graphics;
  };
  // Everything visible and everything that decides what the next output does: the picture,
  // the cursor, the colours, the text window, the viewport.
  SavedScreen save_screen() const;
  // Puts all of it back as it was saved, counted as one visible change.
  void restore_screen(const SavedScreen& saved);

  // --- For the program runner, hosts and tests ---
  const Frame& screen() const { return screen_; }
  int screen_mode() const { return screen_.mode; }
  const std::string& program_name() const { return program_name_; }
  int foreground() const { return text_.foreground(); }
  // Runs the program body and everything that ends it; returns the exit status.
  int run(const std::function<void(Machine&)>& body);

 private:
  // Reports the failure of an operation that gave an error number other than 0.
  void check(int error_number) {
    if (error_number != 0) fail(error_number);
  }
  [[noreturn]] void break_program();

  // Failure paths
  // Reports a failure: with a handler registered, the handler runs here, where the failing
  // operation stopped, and the program ends when it is done; without one, ServiceError unwinds to
  // run(), which takes the default failure path.
  [[noreturn]] void fail(int error_number);
  [[noreturn]] void default_failure(int error_number);
  [[noreturn]] void finish_with_keypress(int status);

  Host& host_;
  std::string program_name_;
  std::string argument_;

  // The display memory; the components below keep references to it, so it comes first.
  Frame screen_;
  TextOutput text_;
  GraphicsScreen graphics_;
  Presenter presenter_;
  Keyboard keys_;
  Clock clock_;
  LineInput line_input_;

  FileOne file_;
  std::function<void()> handler_;
  int error_number_ = 0;
};

}  // namespace vx
