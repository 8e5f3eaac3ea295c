// The virtual PC that the editors run on: one object that owns all of the machine's state (mode,
// text cells or pixel values, colours, cursor, text window, viewport, keyboard, file, failure
// handler). Operations keep the names the editors use. A failing operation throws ServiceError
// and leaves the machine as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "failure.h"
#include "frame.h"
#include "graphics/plane.h"
#include "host.h"

namespace vx {

class OutputFile;

// How the second point of a line or box is given.
enum class Corner { absolute, offset };

// Where the time of day comes from: seconds since midnight. Tests replace it.
using TimeOfDay = std::function<double()>;
double system_time_of_day();

class Machine {
 public:
  Machine(Host& host, std::string program_name, std::string argument,
          TimeOfDay time_of_day = system_time_of_day);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- Text screen ---
  void clear_screen();
  void set_colors(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  void move_cursor(int row, int column);
  void put_text(std::string_view text);
  void put_line(std::string_view text = {});
  void put_number(int number);
  void put_formatted(std::string_view picture, int number);
  int cursor_row() const { return row_; }
  int cursor_column() const;
  void set_text_window(int top, int bottom);
  void set_text_width(int columns);

  // --- Keyboard, clock, command line ---
  int16_t input_integer();
  std::string input_text();
  std::string wait_key();
  std::string poll_key();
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
  [[noreturn]] void end_program();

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

  // --- For the program runner, hosts and tests ---
  const Frame& screen() const { return screen_; }
  int screen_mode() const { return screen_.mode; }
  const std::string& program_name() const { return program_name_; }
  int foreground() const { return foreground_; }
  // Runs the program body and everything that ends it; returns the exit status.
  int run(const std::function<void(Machine&)>& body);

 private:
  // Text output
  void put_item(std::string_view item);
  void put_char(uint8_t ch);
  void show_glyph(uint8_t ch);
  void new_line();
  void scroll_window();
  void clear_rows(int top, int bottom);
  void write_cell(int row, int column, uint8_t ch);
  int columns() const { return screen_.columns; }
  void touch() { ++screen_.version; }
  // The frame carries the cursor for hosts and snapshots; the output state moves it.
  void sync_cursor() {
    screen_.cursor_row = row_;
    screen_.cursor_column = cursor_column();
  }

  // Line input
  std::string read_entry();
  void redo_from_start(bool overflow);
  [[noreturn]] void break_program();

  // Keyboard
  Key next_key_blocking();
  void present_if_changed();

  // Completes file 1; the error number of a failure, or 0.
  int commit_file();

  // Failure paths
  // Reports a failure: with a handler registered, the handler runs here, where the failing
  // operation stopped, and the program ends when it is done; without one, ServiceError unwinds to
  // run(), which takes the default failure path.
  [[noreturn]] void fail(int error_number);
  [[noreturn]] void default_failure(int error_number);
  [[noreturn]] void finish_with_keypress();

  // Graphics
  void require_graphics();
  gfx::Plane plane();
  uint8_t draw_colour(std::optional<int> colour);
  void switch_mode(int mode, int text_columns = 0);
  void set_graphics_colors(std::optional<int> a, std::optional<int> b);

  Host& host_;
  std::string program_name_;
  std::string argument_;
  TimeOfDay time_of_day_;

  Frame screen_;
  // Text output state
  int row_ = 1;
  int column_ = 1;  // may stand one past the last column until the next character
  int foreground_ = 7;
  int background_ = 0;
  int window_top_ = 1;
  int window_bottom_ = 24;
  // Graphics state
  gfx::Rect viewport_;

  std::optional<uint8_t> pending_scan_;
  std::unique_ptr<OutputFile> file_;
  std::function<void()> handler_;
  int error_number_ = 0;
  uint64_t presented_version_ = ~uint64_t{0};
  int mode1_palette_ = 1;
};

}  // namespace vx
