// The façade: each operation goes to the component that owns its state, and a failure that the
// component reports goes on to the failure mechanism.
#include "services/machine.h"

namespace vx {

Machine::Machine(Host& host, std::string program_name, std::string argument, TimeOfDay time_of_day)
    : host_(host),
      program_name_(std::move(program_name)),
      argument_(std::move(argument)),
      // Text in a graphics mode is drawn by the graphics screen, which is made next.
      text_(
          screen_,
          [this](int row, int column, uint8_t ch, int foreground) {
            graphics_.draw_glyph(row, column, ch, foreground);
          },
          [this] { beep(); }),
      graphics_(screen_, text_),
      presenter_(host_, screen_, [this] { text_.sync_cursor(); }),
      keys_(host_, presenter_),
      clock_(std::move(time_of_day)),
      line_input_(text_, keys_, presenter_) {
  // The program finds the PC in text mode with 80 columns, its screen blank.
  graphics_.switch_mode(0);
}

Machine::~Machine() = default;

// --- Text screen ---

void Machine::clear_screen() {
  text_.clear_screen();
}

void Machine::offer_copy(std::string text) {
  screen_.copy_text = std::move(text);
  ++screen_.version;
}

void Machine::set_colors(std::optional<int> foreground, std::optional<int> background) {
  if (screen_.mode == 0)
    check(text_.set_colors(foreground, background));
  else
    check(graphics_.set_colors(foreground, background));
}

void Machine::move_cursor(int row, int column) {
  check(text_.move_cursor(row, column));
}

void Machine::put_text(std::string_view text) {
  text_.put_text(text);
}

void Machine::put_line(std::string_view text) {
  text_.put_line(text);
}

void Machine::put_number(int number) {
  text_.put_number(number);
}

void Machine::put_formatted(std::string_view picture, int number) {
  text_.put_formatted(picture, number);
}

void Machine::set_text_window(int top, int bottom) {
  check(text_.set_text_window(top, bottom));
}

void Machine::set_text_width(int columns) {
  check(graphics_.set_text_width(columns));
}

// --- Keyboard and clock ---

namespace {
// The longest sleep of a wait whose clock changes nothing sooner; it then looks again.
constexpr int kLongestClockWaitMs = 10'000;
}  // namespace

int16_t Machine::input_integer() {
  host_.awaiting(Awaiting::number);
  std::optional<int16_t> number = line_input_.input_integer();
  if (!number) break_program();
  return *number;
}

std::string Machine::input_text() {
  return input_text_from({});
}

std::string Machine::input_text_from(std::string_view preset) {
  host_.awaiting(Awaiting::line);
  std::optional<std::string> text = line_input_.input_text(preset);
  if (!text) break_program();
  return *text;
}

std::string Machine::wait_key(Awaiting what) {
  host_.awaiting(what);
  return keys_.wait_key();
}

// A program that polls sees nothing new until a key comes or the clock ticks, so the host may
// sleep until whichever is first: an idle editor wakes about 18 times a second.
std::string Machine::poll_key() {
  return keys_.poll_key(clock_.ms_until_next_tick());
}

void Machine::awaiting(Awaiting what) {
  host_.awaiting(what);
}

PolledInput Machine::poll_input() {
  return keys_.poll_input(clock_.ms_until_next_tick());
}

// A wait that says when its picture turns next (a cursor blinking on the clock) lets the host
// sleep until then; the limit keeps the search through the clock's ticks short when nothing
// turns for a long time.
PolledInput Machine::poll_input(const ClockChange& changes) {
  return keys_.poll_input(clock_.ms_until(changes, kLongestClockWaitMs));
}

float Machine::clock_seconds() const {
  return clock_.seconds();
}

// --- File 1 ---

// Opening file 1 again completes what it held first, as BASIC does.
void Machine::open_output(const std::string& name) {
  check(file_.open(name));
}

void Machine::write_line(std::string_view text) {
  check(file_.write_line(text));
}

void Machine::close_files() {
  check(file_.close());
}

// --- Graphics screen ---

void Machine::set_screen_mode(int mode, std::optional<int> /*colour_switch*/) {
  // The colour switch makes no difference that can be seen on a colour display.
  check(graphics_.set_screen_mode(mode));
}

void Machine::draw_line(int x1, int y1, int x2, int y2, std::optional<int> colour, Corner second) {
  check(graphics_.draw_line(x1, y1, x2, y2, colour, second));
}

void Machine::draw_box(int x1, int y1, int x2, int y2, std::optional<int> colour, Corner second) {
  check(graphics_.draw_box(x1, y1, x2, y2, colour, second));
}

void Machine::fill_box(int x1, int y1, int x2, int y2, std::optional<int> colour, Corner second) {
  check(graphics_.fill_box(x1, y1, x2, y2, colour, second));
}

void Machine::set_viewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                           std::optional<int> border) {
  check(graphics_.set_viewport(x1, y1, x2, y2, fill, border));
}

void Machine::reset_viewport() {
  check(graphics_.reset_viewport());
}

void Machine::paint_tile(int x, int y, std::string_view tile, std::optional<int> border) {
  check(graphics_.paint_tile(x, y, tile, border));
}

// --- Failures and the end ---

void Machine::set_error_handler(std::function<void()> handler) {
  handler_ = std::move(handler);
}

Machine::SavedScreen Machine::save_screen() const {
  return {screen_, text_.state(), graphics_.state()};
}

void Machine::restore_screen(const SavedScreen& saved) {
  const uint64_t version = screen_.version;
  screen_ = saved.frame;
  screen_.version = version + 1;
  text_.restore(saved.text);
  graphics_.restore(saved.graphics);
}

void Machine::beep() {
  host_.beep();
}

void Machine::end_program(int status) {
  // A file still open is completed; if that fails, the program is over and there is nobody left
  // to tell, and the old file is kept.
  static_cast<void>(file_.close());
  if (screen_.mode != 0 || screen_.columns != 80) graphics_.switch_mode(0);
  // The final screen shows the cursor where the program left it.
  text_.sync_cursor();
  throw ProgramEnd{status};
}

int Machine::run(const std::function<void(Machine&)>& body) {
  try {
    try {
      body(*this);
      end_program();
    } catch (const ServiceError& failure) {
      // Only failures that no handler took come here.
      default_failure(failure.number);
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

}  // namespace vx
