#include "services/hosts/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "services/hosts/host_factories.h"
#include "pcterm/mouse_report.h"
#include "services/hosts/terminal/pointer_cells.h"
#include "services/hosts/terminal/text_cells.h"
#include "services/text_dump.h"

namespace vx {
namespace term {
namespace {

using Clock = std::chrono::steady_clock;

// The PC's screen: 80 columns by 25 rows, in every mode.
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

static_assert(pcterm::kMouseLeft == kLeftButton && pcterm::kMouseRight == kRightButton &&
              pcterm::kMouseMiddle == kMiddleButton);

// How long a terminal gets to answer a question: whether it shows sixels (one that is silent,
// or far away over a slow link, gets symbols, and pixels later should its answer still come),
// and its status at the end.
constexpr auto kAnswerWait = std::chrono::milliseconds(300);

// Text cell sizes in pixels when the terminal does not tell them: the VGA's.
constexpr int kDefaultCellWidth = 8;
constexpr int kDefaultCellHeight = 16;

// Rounded up: a wait rounded down wakes just short of the time and then spins through polls
// of 0 ms until it has passed.
int ms_until(Clock::time_point when) {
  auto left = std::chrono::duration_cast<std::chrono::microseconds>(when - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>((left + 999) / 1000, 0, 60000));
}

}  // namespace

// Written to the terminal when it is given back from a signal handler: colours reset, the cursor
// shown and on a new line.
constexpr std::string_view kLeaveText = "\033[0m\033[?25h\r\n";
// The same while the mouse reports are on: they go off first.
constexpr std::string_view kLeaveWithMouseText = "\033[?1006l\033[?1002l\033[0m\033[?25h\r\n";
// Device status report: a terminal answers ESC [ 0 n.
constexpr std::string_view kStatusRequest = "\033[5n";

TerminalHost::TerminalHost(int in_fd, int out_fd, char** envp, int text_out_fd)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      envp_(envp),
      text_out_fd_(text_out_fd),
      keeper_(in_fd, out_fd, pcterm::ModeKeeper::InterruptKeys::keys),
      keys_(std::getenv("TERM")),
      traits_(detect_traits(envp)),
      size_(query_size(out_fd)),
      painter_(traits_.depth),
      symbols_(traits_.symbols) {
  if (!why_unusable().empty()) return;
  keeper_.set_leave_text(kLeaveText);
  if (traits_.pixels != PixelProtocol::none)
    pixels_ = std::make_unique<PixelPicture>(traits_.pixels, envp_);
  keeper_.enter_raw();
}

TerminalHost::~TerminalHost() {
  if (!restored_ && why_unusable().empty()) {
    pcterm::TtouBlocked in_any_job;
    if (have_frame_) {
      std::string out;
      append_leave(out);
      write_out(out);
    }
    restore(false);
  }
  // The terminal that make_terminal_host opened for the host.
  if (text_out_fd_ >= 0) close(in_fd_);
}

std::string TerminalHost::why_unusable() const {
  if (!keeper_.why_unusable().empty()) return keeper_.why_unusable();
  if (!keys_.ok()) return "the terminal's keys cannot be decoded";
  return {};
}

// --- Drawing ---

TerminalHost::Area TerminalHost::area_for(const Frame& frame) const {
  Area area;
  if (size_.columns < kScreenColumns || size_.rows < kScreenRows) {
    area.notice = Notice::size_needed;
  } else if (!frame.is_text() && !pixels_) {
    // Block symbols take the whole terminal, the finer the more cells it has; a row below
    // them says that the picture is approximate, where the terminal has one to spare.
    area.columns = size_.columns;
    area.rows = size_.rows > kScreenRows ? size_.rows - 1 : size_.rows;
    if (size_.rows > kScreenRows) area.notice = Notice::approximate;
    return area;
  }
  const int free_rows = area.notice == Notice::none ? size_.rows : size_.rows - 1;
  const int wanted_columns = frame.is_text() ? frame.columns : kScreenColumns;
  area.columns = std::max(0, std::min(wanted_columns, size_.columns));
  area.rows = std::max(0, std::min(kScreenRows, free_rows));
  return area;
}

void TerminalHost::present(const Frame& frame) {
  frame_ = frame;
  have_frame_ = true;
  draw();
}

void TerminalHost::draw() {
  if (terminal_gone_) return;
  if (!frame_.is_text() && !asked_for_pixels_) ask_for_pixels();
  std::string out;
  const Area area = area_for(frame_);
  const bool image = !frame_.is_text() && pixels_ != nullptr;
  if (drawn_area_ != area || image != image_shown_) redraw_all_ = true;
  if (redraw_all_) {
    if (pixels_) {
      pixels_->append_clear(out);
      pixels_->forget();
    }
    out += "\033[0m\033[H\033[2J";
    painter_.forget_cells();
    painter_.forget_pen_and_cursor();
    notice_shown_ = false;
    drawn_graphics_version_.reset();
    redraw_all_ = false;
  }
  drawn_area_ = area;
  image_shown_ = image;
  append_mouse_mode(!frame_.is_text(), out);
  if (area.columns > 0 && area.rows > 0) {
    if (frame_.is_text()) {
      text_cells(frame_, area.columns, area.rows, grid_);
      painter_.paint(grid_, size_.columns, out);
    } else {
      draw_graphics(area, out);
    }
  }
  if (area.notice != Notice::none && !notice_shown_) append_notice(area.notice, out);
  place_cursor(area, out);
  write_out(out);
}

void TerminalHost::draw_graphics(const Area& area, std::string& out) {
  // Redrawing the same picture costs a whole conversion: only a new frame is drawn.
  if (drawn_graphics_version_ == frame_.version) return;
  drawn_graphics_version_ = frame_.version;
  if (!pixels_) {
    // Only the rows of cells that the picture changed are compared with what is shown.
    const CellGrid& symbols = symbols_.render(frame_, area.columns, area.rows);
    painter_.paint_rows(symbols, symbols_.first_changed_row(), symbols_.last_changed_row(),
                        size_.columns, out);
    return;
  }
  const int cell_width = size_.width_px > 0 ? size_.width_px / size_.columns : kDefaultCellWidth;
  const int cell_height = size_.height_px > 0 ? size_.height_px / size_.rows : kDefaultCellHeight;
  const int image_rows = pixels_->image_rows(area.rows, cell_height, size_.rows);
  pixels_->render(frame_, Placement{area.columns, area.rows, cell_width, cell_height, image_rows},
                  out);
  painter_.forget_pen_and_cursor();
  if (image_rows < area.rows) {
    // The rows below the image, as symbols.
    const CellGrid& symbols = symbols_.render(frame_, area.columns, area.rows);
    strip_.columns = symbols.columns;
    strip_.rows = area.rows - image_rows;
    strip_.cells.assign(symbols.cells.begin() + image_rows * symbols.columns, symbols.cells.end());
    painter_.paint(strip_, size_.columns, out, image_rows + 1);
  }
}

void TerminalHost::append_notice(Notice notice, std::string& out) {
  std::string text =
      notice == Notice::approximate
          ? "Approximate picture: the window or a sixel or kitty terminal shows it exactly"
          : "Screen needs " + std::to_string(kScreenColumns) + " x " + std::to_string(kScreenRows) +
                ", terminal is " + std::to_string(size_.columns) + " x " +
                std::to_string(size_.rows);
  text.resize(std::min<size_t>(text.size(), static_cast<size_t>(size_.columns)));
  append_cursor_to(out, size_.rows, 1);
  out += "\033[0;7m";
  out += text;
  out += "\033[0m";
  painter_.forget_pen_and_cursor();
  notice_shown_ = true;
}

void TerminalHost::place_cursor(const Area& area, std::string& out) {
  // The PC shows its cursor only while a line is typed, and only on the text screen.
  const bool visible = frame_.is_text() && frame_.cursor_visible &&
                       frame_.cursor_row <= area.rows && frame_.cursor_column <= area.columns;
  if (visible) {
    painter_.move_to(frame_.cursor_row, frame_.cursor_column, out);
    if (cursor_shown_ != true) out += "\033[?25h";
  } else if (cursor_shown_ != false) {
    out += "\033[?25l";
  }
  cursor_shown_ = visible;
}

void TerminalHost::append_mouse_mode(bool on, std::string& out) {
  if (on == mouse_reports_) return;
  out += on ? pcterm::kMouseReportsOn : pcterm::kMouseReportsOff;
  mouse_reports_ = on;
  mouse_asked_ = mouse_asked_ || on;
  mouse_buttons_ = 0;
  // A crash or a forced end gives the terminal back from the signal handler with this text.
  keeper_.set_leave_text(on ? kLeaveWithMouseText : kLeaveText);
}

void TerminalHost::append_leave(std::string& out) {
  // The terminal driver may have discarded an earlier switch off on its way (Ctrl+C, Ctrl+\ or
  // Ctrl+Z read in the shell's modes during a suspension): once asked for, the reports are
  // switched off at every leave.
  if (mouse_asked_ && !mouse_reports_) out += pcterm::kMouseReportsOff;
  append_mouse_mode(false, out);
  if (pixels_) pixels_->append_release(out);
  out += "\033[0m";
  if (notice_shown_) {
    append_cursor_to(out, size_.rows, 1);
    out += "\033[2K";
    notice_shown_ = false;
  }
  const int rows = drawn_area_ ? drawn_area_->rows : 0;
  const int last = frame_.is_text() ? last_used_row(frame_, rows) : rows;
  if (last + 1 > size_.rows) {
    append_cursor_to(out, size_.rows, 1);
    out += "\r\n";
  } else {
    append_cursor_to(out, last + 1, 1);
  }
  out += "\033[?25h";
  painter_.forget_pen_and_cursor();
  cursor_shown_.reset();
}

void TerminalHost::write_out(const std::string& out) {
  if (out.empty() || terminal_gone_) return;
  if (!write_all(out_fd_, out)) terminal_gone_ = true;
}

void TerminalHost::beep() {
  write_out("\a");
}

// --- Keys and signals ---

std::optional<Event> TerminalHost::next_event(int timeout_ms) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  bool waited = false;
  for (;;) {
    if (std::optional<Event> event = decoded_input()) return event;
    int wait = timeout_ms < 0 ? -1 : ms_until(deadline);
    if (keys_.waiting_for_more()) {
      // Esc alone or the start of a sequence: the rest comes at once or not at all.
      const Clock::time_point now = Clock::now();
      if (!partial_since_) partial_since_ = now;
      const Clock::time_point due = *partial_since_ + std::chrono::milliseconds(keys_.wait_ms());
      if (now >= due) {
        keys_.force();
        partial_since_.reset();
        continue;
      }
      wait = wait < 0 ? ms_until(due) : std::min(wait, ms_until(due));
    } else {
      partial_since_.reset();
    }
    if (waited && timeout_ms >= 0 && Clock::now() >= deadline) return std::nullopt;
    wait_for_input(wait);
    waited = true;
  }
}

std::optional<Event> TerminalHost::decoded_input() {
  while (std::optional<std::variant<pcterm::KeyEvent, pcterm::MouseReport>> input =
             keys_.next_input()) {
    if (const auto* report = std::get_if<pcterm::MouseReport>(&*input)) {
      // Reports that come after the reports went off (already on their way) are passed over.
      if (!mouse_reports_ || frame_.is_text() || !drawn_area_) continue;
      mouse_buttons_ = pcterm::buttons_after(mouse_buttons_, *report);
      const PixelPoint at =
          frame_pixel_of_cell(report->column, report->row, drawn_area_->columns, drawn_area_->rows,
                              frame_.width_px, frame_.height_px);
      return Event{Pointer{at.x, at.y, mouse_buttons_}};
    }
    const pcterm::KeyEvent& event = std::get<pcterm::KeyEvent>(*input);
    if (!event.refused) return Event{event.key};
    // A character that code page 437 cannot show: the PC could not have typed it.
    beep();
  }
  return std::nullopt;
}

void TerminalHost::wait_for_input(int timeout_ms) {
  std::array<pollfd, 2> fds = {{{in_fd_, POLLIN, 0}, {keeper_.fd(), POLLIN, 0}}};
  int ready = poll(fds.data(), fds.size(), timeout_ms);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    terminal_gone_ = true;
    throw InputEnded{};
  }
  if (fds[1].revents & POLLIN) handle_signals();
  if (fds[0].revents & POLLNVAL) {
    terminal_gone_ = true;
    throw InputEnded{};
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    if (!read_terminal()) {
      terminal_gone_ = true;
      throw InputEnded{};
    }
    take_pixel_answer();
    if (redraw_all_ && have_frame_) draw();
  }
}

bool TerminalHost::read_terminal() {
  std::array<char, 256> bytes{};
  ssize_t n = read(in_fd_, bytes.data(), bytes.size());
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  keys_.push(std::string_view(bytes.data(), static_cast<size_t>(n)));
  return true;
}

void TerminalHost::handle_signals() {
  for (pcterm::ArrivedSignals arrived = keeper_.take_signals();
       arrived.ending || arrived.suspend || arrived.resumed || arrived.resized;
       arrived = keeper_.take_signals()) {
    if (arrived.ending) end_by_signal(arrived.ending);
    if (arrived.suspend) {
      suspend();
      arrived.resumed = true;
    }
    if (arrived.resumed) {
      // Continued, after our own stop or someone else's: the shell had the terminal meanwhile.
      keeper_.enter_raw();
      cursor_shown_.reset();
      redraw_all_ = true;
    }
    if (arrived.resized) {
      TermSize size = query_size(out_fd_);
      if (size != size_) redraw_all_ = true;
      size_ = size;
    }
  }
  if (redraw_all_ && have_frame_) draw();
}

void TerminalHost::suspend() {
  {
    pcterm::TtouBlocked in_any_job;
    std::string out;
    append_leave(out);
    write_out(out);
  }
  keeper_.suspend();
}

void TerminalHost::end_by_signal(int sig) {
  {
    pcterm::TtouBlocked in_any_job;
    std::string out;
    append_leave(out);
    if (write_last(out)) tcflush(in_fd_, TCIFLUSH);
    restored_ = true;
  }
  keeper_.end_by(sig);
}

void TerminalHost::ask_for_pixels() {
  asked_for_pixels_ = true;
  if (pixels_ && pixels_->protocol() == PixelProtocol::kitty) return;
  // chafa's database knows terminals by their environment; xterm shows sixels only as a VT340
  // or when so configured, which only the terminal itself can tell (ESC [ c lists 4). How
  // sixels scroll (DEC mode 80) is asked first: a terminal answers in order, and one that does
  // not know the question still answers the second.
  write_out("\033[?80$p\033[c");
  const Clock::time_point deadline = Clock::now() + kAnswerWait;
  while (!terminal_gone_ && !keys_.device_attributes_seen()) {
    pollfd pfd{in_fd_, POLLIN, 0};
    int wait = ms_until(deadline);
    if (wait <= 0 || poll(&pfd, 1, wait) <= 0) break;
    // Keys typed meanwhile wait in the decoder; the end of input shows at the next key request.
    if (!read_terminal()) break;
  }
  take_pixel_answer();
}

void TerminalHost::take_pixel_answer() {
  if (answer_taken_ || !asked_for_pixels_) return;
  if (!keys_.device_attributes_seen()) return;
  answer_taken_ = true;
  if (!pixels_ && attributes_say_sixel(keys_.device_attributes())) {
    pixels_ = std::make_unique<PixelPicture>(PixelProtocol::sixel, envp_);
    // A late answer: the picture so far was symbols.
    if (have_frame_ && !frame_.is_text()) redraw_all_ = true;
  }
  if (pixels_) pixels_->set_sixels_scroll(keys_.private_mode(80).value_or(2) != 1);
}

void TerminalHost::shutdown(const Frame& frame) {
  if (restored_) return;
  frame_ = frame;
  have_frame_ = true;
  draw();
  pcterm::TtouBlocked in_any_job;
  std::string out;
  append_leave(out);
  const bool unanswered = write_last(out);
  // An answer of the terminal that has not come yet would land on the shell's command line.
  restore((asked_for_pixels_ && !answer_taken_) || unanswered);
  if (text_out_fd_ >= 0) write_all(text_out_fd_, text_rows_utf8(frame));
}

// Keys typed ahead and not read are read in the shell's modes once they are back, where Ctrl+C,
// Ctrl+\ or Ctrl+Z makes the terminal driver discard the output that the terminal has not
// taken yet: the leave text (mouse reports off) with it. So with keys pending, the terminal is
// asked for its status, which it answers only after it has taken everything written before,
// and the keys up to the answer are read and dropped.
bool TerminalHost::write_last(std::string& out) {
  const bool typed_ahead = !terminal_gone_ && input_pending();
  if (typed_ahead) out += kStatusRequest;
  write_out(out);
  return typed_ahead && !wait_for_status_answer();
}

bool TerminalHost::input_pending() const {
  int pending = 0;
  return ioctl(in_fd_, FIONREAD, &pending) == 0 && pending > 0;
}

bool TerminalHost::wait_for_status_answer() {
  keeper_.hold_all_keys();
  const Clock::time_point deadline = Clock::now() + kAnswerWait;
  // The answer is ESC [ digit n; the last bytes of each read are kept, should it be split.
  std::string seen;
  std::array<char, 4096> bytes{};
  for (;;) {
    pollfd pfd{in_fd_, POLLIN, 0};
    const int wait = ms_until(deadline);
    if (wait <= 0 || poll(&pfd, 1, wait) <= 0) return false;
    const ssize_t n = read(in_fd_, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    seen.append(bytes.data(), static_cast<size_t>(n));
    for (size_t at = seen.find("\033["); at != std::string::npos; at = seen.find("\033[", at + 1)) {
      if (at + 3 < seen.size() && seen[at + 2] >= '0' && seen[at + 2] <= '9' &&
          seen[at + 3] == 'n')
        return true;
    }
    seen.erase(0, seen.size() > 3 ? seen.size() - 3 : 0);
  }
}

void TerminalHost::restore(bool drop_input) {
  if (restored_) return;
  keeper_.restore(drop_input);
  restored_ = true;
}

}  // namespace term

HostStart make_terminal_host(const HostOptions&) {
  if (!isatty(STDIN_FILENO)) return HostStart::failure("standard input is not a terminal");
  // A terminal host that cannot be used says why; one that can is handed over.
  const auto started = [](std::unique_ptr<term::TerminalHost> host) -> HostStart {
    std::string why_not = host->why_unusable();
    if (!why_not.empty()) return HostStart::failure(std::move(why_not));
    return HostStart(std::move(host));
  };
  if (isatty(STDOUT_FILENO))
    return started(std::make_unique<term::TerminalHost>(STDIN_FILENO, STDOUT_FILENO, environ));
  // Standard output goes elsewhere (`tile16 8 | cat`): the screen is drawn on the controlling
  // terminal, as pagers do, and the final text screen goes to standard output.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0)
    return HostStart::failure(
        "standard output is not a terminal and there is no controlling terminal");
  return started(std::make_unique<term::TerminalHost>(tty, tty, environ, STDOUT_FILENO));
}

}  // namespace vx
