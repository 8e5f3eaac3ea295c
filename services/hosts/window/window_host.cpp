// The window host: the virtual PC in an SDL2 window. It converts each frame into a picture of the
// PC's display (glyphs, colours, blink, 4:3 shape) and SDL's key and text events into PC key
// codes; it never looks into the program. While nothing is due it sleeps in SDL's event wait.
//
// When the program ends, the window keeps its last screen (as the PC's screen stayed after a
// program ended) until a key, a click or closing it; the text rows go to standard output first.
//
// The picture goes into the window's own surface (window_picture.h), not through SDL's renderer:
// that would scale and send the whole window for every change, and its OpenGL back ends take
// tens to hundreds of milliseconds to start (Mesa's software one also a thread per core), for a
// picture that needs none of that.
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>  // program_invocation_name
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "services/ending_signal.h"
#include "services/hosts/window/frame_image.h"
#include "services/hosts/host_factories.h"
#include "services/hosts/window/key_events.h"
#include "services/hosts/window/pacing.h"
#include "services/hosts/window/picture.h"
#include "services/hosts/window/pointer_map.h"
#include "services/hosts/window/present_trace.h"
#include "services/snapshot.h"
#include "services/text_dump.h"
#include "services/hosts/window/tone.h"
#include "services/hosts/window/window_picture.h"
#include "services/hosts/window/x11_watch.h"

namespace vx {
namespace window {
namespace {

constexpr int64_t kUsPerSecond = 1'000'000;
constexpr int kAssumedRefreshHz = 60;  // when the display does not say
constexpr int kMinimumWidth = 160;
constexpr int kMinimumHeight = 120;
// The longest sleep, even when nothing is due: a connection to the X server that breaks during
// SDL's wait is noticed inside it, and SDL only returns at its timeout.
constexpr int64_t kLongestWaitUs = 500'000;
// The longest time that SDL's wait may be left out for the host's own (see run_events).
constexpr int64_t kSdlReadEveryUs = 1'000'000;

struct DestroyWindow {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// SDL itself, for the lifetime of the host.
class SdlSession {
 public:
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() { stop(); }
  bool start() { return started_ = SDL_Init(SDL_INIT_VIDEO) == 0; }
  void stop() {
    if (started_) SDL_Quit();
    started_ = false;
  }
  // The display went away: SDL_Quit would talk to it, so SDL is left as it is.
  void abandon() { started_ = false; }

 private:
  bool started_ = false;
};

// Defaults that suit this program; a user's SDL_* environment variables still win.
void set_hints(const std::string& program_name) {
  auto hint = [](const char* name, const char* value) {
    SDL_SetHintWithPriority(name, value, SDL_HINT_DEFAULT);
  };
  // The window's surface as the window system's own memory (X11: shared memory), not as an
  // OpenGL texture behind SDL's back.
  hint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // An editor window must not keep the screen saver away or bypass the compositor.
  hint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  hint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  hint(SDL_HINT_APP_NAME, program_name.c_str());
}

const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// The desktop that the window goes to, as SDL_VIDEODRIVER names them, and where that is: only
// the drivers whose display is named, so that none tries a default display (and complains about
// it on standard error), and never the whole console through KMS/DRM, which SDL would try next.
// A user's own SDL_VIDEODRIVER (offscreen, say) is left to SDL.
struct Desktop {
  std::string drivers;
  std::string where;
};
Desktop named_desktop() {
  Desktop desktop;
  if (const char* x = variable("DISPLAY")) {
    desktop.drivers = "x11";
    desktop.where = x;
  }
  if (const char* wayland = variable("WAYLAND_DISPLAY")) {
    desktop.drivers += desktop.drivers.empty() ? "wayland" : ",wayland";
    desktop.where += desktop.where.empty() ? wayland : std::string(" or ") + wayland;
  }
  return desktop;
}

// SDL connects to the session bus as it starts (for input methods such as IBus, and the screen
// saver). With no bus to reach (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus), libdbus
// would start one by running dbus-launch, a fork and an exec before the first picture, for a
// bus on which no input method can be. An address that refuses at once lets it give up; typed
// accents then come from X's own input method, as they would anyway.
void no_bus_to_launch() {
  if (variable("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  if (const char* runtime = variable("XDG_RUNTIME_DIR")) {
    struct stat bus {};
    if (stat((std::string(runtime) + "/bus").c_str(), &bus) == 0) return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
}

// X's input method reads the locale's compose table (typed accents, dead keys) as the window
// opens: thousands of lines, about 10 ms before the first picture. libX11 keeps the table it read
// in a cache folder and maps it in later, when it has one: ~/.compose-cache if it exists, else
// XCOMPOSECACHE. Without either, the programs give it a folder in the user's cache. (libX11 uses
// no cache for root.)
void compose_cache() {
  if (variable("XCOMPOSECACHE") != nullptr || getuid() == 0) return;
  const char* home = variable("HOME");
  if (home == nullptr) return;
  struct stat found {};
  if (stat((std::string(home) + "/.compose-cache").c_str(), &found) == 0) return;
  const char* xdg = variable("XDG_CACHE_HOME");
  const std::string cache = xdg != nullptr && xdg[0] == '/' ? xdg : std::string(home) + "/.cache";
  const std::string ours = cache + "/vextra-utilities";
  const std::string folder = ours + "/compose";
  for (const std::string& dir : {cache, ours, folder})
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return;
  setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

// SDL's drivers that draw where nobody can see or answer: a kept screen would wait forever.
bool shown_to_nobody() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

std::string sdl_reason(const char* what) {
  std::string reason = what;
  const char* error = SDL_GetError();
  if (error != nullptr && *error != '\0') reason += std::string(" (") + error + ")";
  return reason;
}

constexpr const char* kLostNote = "the connection to the display was lost";

class WindowHost final : public Host {
 public:
  explicit WindowHost(const HostOptions& options) : title_(options.program_name) {
    x11_.set_last_words([this] { last_words(); });
  }
  ~WindowHost() override { close(); }

  // Opens the window; why not, when it cannot (empty when it is open).
  std::string open();

  void present(const Frame& frame) override;
  // Keys, and on a graphics screen the mouse's presses, releases and moves with a button held,
  // at the frame pixel under the pointer.
  std::optional<Event> next_event(int timeout_ms) override;
  void beep() override;
  bool console_redirected() const override { return false; }
  void shutdown(const Frame& frame) override;

 private:
  int64_t elapsed_us() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  }
  void show_if_due(int64_t now_us);
  // Handles SDL's events, and shows what is due, until done() or the deadline (negative: none).
  template <typename Done>
  void run_events(int64_t deadline_us, Done done);
  void handle(const SDL_Event& event);
  void handle_key(const SDL_Event& event);
  void window_closed();
  // While the program runs, a display that went away ends the run; afterwards, the kept screen.
  void check_connection();
  void copy_screen();
  void take(Key key);
  void handle_mouse(const SDL_Event& event);
  void write_rows(const Frame& frame);
  void keep_final_screen(const Frame& frame);
  void last_words();
  void close();

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  PresentTrace trace_;
  bool traced_first_ = false;  // the first picture was traced
  std::string title_;
  // Order matters: the watch's X error handlers must be in place before SDL starts and stay
  // until SDL has quit; the tone, the picture and the window must go before SDL does.
  X11Watch x11_;
  SdlSession sdl_;
  // Which signal SDL's quit comes from, and an end to a save that waits when one comes.
  EndingSignalNotes signals_;
  std::unique_ptr<SDL_Window, DestroyWindow> window_;
  WindowPicture picture_;
  Tone tone_;

  Frame frame_;
  bool have_frame_ = false;
  Pacing pacing_{kUsPerSecond / kAssumedRefreshHz};
  int64_t sdl_read_us_ = 0;    // when SDL last read the window system's events
  KeyEvents key_events_;
  std::deque<Event> events_;   // keys and pointer events, in the order they came
  uint8_t mouse_buttons_ = 0;  // the buttons held, as the presses and releases tell
  bool left_is_middle_ = false;  // the left button went down with Alt held
  Rect shown_place_;           // where the last picture stands in the window
  bool closed_ = false;        // closed by the user or destroyed by another client
  bool interrupted_ = false;   // an ending signal ended the run
  bool ended_ = false;         // the program has ended; the window keeps its last screen
  bool keep_over_ = false;     // a key, a click or a close ends the kept screen
  bool rows_written_ = false;  // the final text rows are on standard output
};

std::string WindowHost::open() {
  trace_.opening();
  set_hints(title_);
  std::string cannot_open = "cannot open a window";
  if (variable("SDL_VIDEODRIVER") == nullptr) {
    Desktop desktop = named_desktop();
    if (desktop.drivers.empty()) {
      return cannot_open + " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop.drivers.c_str());
    cannot_open += " on " + desktop.where;
  }
  no_bus_to_launch();
  compose_cache();
  // Only video: the audio device is opened at the first beep, so nothing that the first
  // picture does not need runs before it.
  if (!sdl_.start()) {
    return sdl_reason(cannot_open.c_str());
  }
  // SDL turns SIGINT and SIGTERM into its quit; every other ending signal is raised as SIGTERM
  // after its note, so that each ends the run by that same way: the final text, the snapshot,
  // 128 + its own number.
  signals_.watch(kEndingSignals, EndingSignalNotes::DefaultAction::as_sigterm);
  SDL_Rect usable{};
  Size start_size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                        ? initial_window_size(Size{usable.w, usable.h})
                        : initial_window_size(Size{1 << 16, 1 << 16});
  // Made hidden and then shown, which is what SDL does for a window made shown, with a black
  // background between the two, for the first picture.
  window_.reset(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 start_size.w, start_size.h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
  if (!window_) {
    return sdl_reason(cannot_open.c_str());
  }
  picture_.start_black(window_.get());
  SDL_ShowWindow(window_.get());
  x11_.watch(window_.get());
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
  if (SDL_GetWindowSurface(window_.get()) == nullptr) {
    return sdl_reason("cannot draw in a window");
  }
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    pacing_ = Pacing(kUsPerSecond / mode.refresh_rate);
  SDL_StartTextInput();
  return {};
}

void WindowHost::present(const Frame& frame) {
  if (!window_) return;
  frame_ = frame;
  have_frame_ = true;
  pacing_.changed(blinks_of(frame_));
  show_if_due(elapsed_us());
  check_connection();
}

void WindowHost::show_if_due(int64_t now_us) {
  if (!have_frame_ || !window_ || x11_.broken() || !pacing_.due(now_us)) return;
  const BlinkPhase phase = pacing_.phase(now_us);
  auto [place, output] = picture_.show(window_.get(), frame_, phase);
  if (place.w > 0) shown_place_ = place;
  pacing_.shown(elapsed_us(), phase);
  // A picture sent without waiting is stamped as it leaves; the first, which the start is timed
  // by, once the window system has it, as a program that waits for it would see it.
  if (trace_.on() && !traced_first_) picture_.sync();
  traced_first_ = true;
  trace_.shown(frame_, place, output);
}

std::optional<Event> WindowHost::next_event(int timeout_ms) {
  if (!window_) throw InputEnded{0, "window closed"};
  const int64_t deadline_us = timeout_ms < 0 ? -1 : elapsed_us() + int64_t{timeout_ms} * 1000;
  auto ready = [this] { return !events_.empty(); };
  run_events(deadline_us, ready);
  if (!ready()) return std::nullopt;
  Event event = events_.front();
  events_.pop_front();
  return event;
}

template <typename Done>
void WindowHost::run_events(int64_t deadline_us, Done done) {
  // Only the wait below reads the window system's events (before it sleeps): an editor polls a
  // hundred times a second, and every reading of the X connection costs. So the queue is only
  // drained here, and even a timeout of 0 goes through the wait once.
  bool waited = false;
  for (;;) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      handle(event);
    check_connection();
    if (done()) return;
    const int64_t now_us = elapsed_us();
    show_if_due(now_us);
    check_connection();
    if (done() || (waited && deadline_us >= 0 && now_us >= deadline_us)) return;
    // Sleep until input comes or the next thing is due: a picture held back by the refresh
    // rate, a blink, the end of a tone, the caller's timeout; at most kLongestWaitUs.
    int64_t wait_us = -1;
    for (int64_t candidate :
         {pacing_.wait_us(now_us), tone_.settle(now_us),
          deadline_us < 0 ? int64_t{-1} : std::max<int64_t>(0, deadline_us - now_us)}) {
      if (candidate >= 0 && (wait_us < 0 || candidate < wait_us)) wait_us = candidate;
    }
    if (wait_us < 0 || wait_us > kLongestWaitUs) wait_us = kLongestWaitUs;
    int wait_ms = static_cast<int>((wait_us + 999) / 1000);
    waited = true;
    // On X11 the host sleeps on the connection itself and asks SDL only when something came.
    // After a signal SDL's wait does it all: SDL turns the signal into its quit as it reads.
    // And SDL reads at least once a second, for what it does on a clock of its own as it reads
    // (a loss of focus it holds back for a moment).
    if (x11_.can_wait() && ending_signal() == 0 && now_us - sdl_read_us_ < kSdlReadEveryUs) {
      if (!x11_.wait(wait_ms)) continue;
      wait_ms = 0;
    }
    sdl_read_us_ = now_us;
    if (SDL_WaitEventTimeout(&event, wait_ms)) handle(event);
  }
}

void WindowHost::check_connection() {
  if (!x11_.broken()) return;
  if (ended_) {
    keep_over_ = true;
    return;
  }
  throw InputEnded{1, kLostNote};
}

void WindowHost::take(Key key) {
  events_.push_back(key);
  trace_.key(key);
}

void WindowHost::beep() {
  tone_.play(elapsed_us());
  trace_.beep();
}

void WindowHost::window_closed() {
  closed_ = true;
  if (ended_) {
    keep_over_ = true;
    return;
  }
  throw InputEnded{0, "window closed"};
}

void WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // without a window event first: an ending signal, as SDL reports SIGTERM
      // After the end the status is the program's own: the signal only ends the kept screen.
      if (ended_) {
        keep_over_ = true;
        break;
      }
      interrupted_ = true;  // a signal ends the program: no screen is kept then
      throw InputEnded{128 + (ending_signal() != 0 ? ending_signal() : SIGINT), "interrupted"};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          window_closed();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          picture_.damaged();
          pacing_.damaged();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      handle_key(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ended_) keep_over_ = true;
      handle_mouse(event);
      break;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      handle_mouse(event);
      break;
    default:
      if (x11_.destroyed(event)) window_closed();
      break;
  }
}

// Presses and releases of the left, right and middle buttons, and moves while one is held, as
// pointer events of a graphics screen; on a text screen and once the program has ended, none.
void WindowHost::handle_mouse(const SDL_Event& event) {
  int x = 0, y = 0;
  if (event.type == SDL_MOUSEMOTION) {
    if (mouse_buttons_ == 0) return;
    x = event.motion.x;
    y = event.motion.y;
  } else {
    uint8_t button = event.button.button == SDL_BUTTON_LEFT     ? kLeftButton
                     : event.button.button == SDL_BUTTON_RIGHT  ? kRightButton
                     : event.button.button == SDL_BUTTON_MIDDLE ? kMiddleButton
                                                                : 0;
    if (button == 0) return;
    // The left button pressed with Alt stands for the middle one until it is let go.
    if (button == kLeftButton) {
      if (event.type == SDL_MOUSEBUTTONDOWN)
        left_is_middle_ = (SDL_GetModState() & KMOD_ALT) != 0;
      if (left_is_middle_) button = kMiddleButton;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN)
      mouse_buttons_ |= button;
    else
      mouse_buttons_ &= static_cast<uint8_t>(~button);
    x = event.button.x;
    y = event.button.y;
  }
  if (ended_ || !have_frame_ || frame_.is_text() || shown_place_.w <= 0) return;
  const FramePixel at = frame_pixel_at(shown_place_, {frame_.width_px, frame_.height_px}, x, y);
  events_.push_back(Pointer{at.x, at.y, mouse_buttons_});
}

void WindowHost::handle_key(const SDL_Event& event) {
  KeyInput input = key_events_.take(event);
  if (input.copy) copy_screen();
  if (ended_) {
    // Any key but the copy key and the modifiers alone; a held key's repeats close nothing.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && !input.copy &&
        !KeyEvents::is_modifier(event.key.keysym.sym))
      keep_over_ = true;
    return;
  }
  for (Key key : input.keys) take(key);
  if (input.unshowable > 0) beep();
}

// The text of the screen as its rows give it: in graphics modes, the text that the program
// wrote there (labels, key help), as the final screen on standard output has it. Where the
// program offers a text of its own (the code lines on a code screen), that text.
void WindowHost::copy_screen() {
  if (!have_frame_) return;
  const std::string text = frame_.copy_text.empty() ? text_rows_utf8(frame_) : frame_.copy_text;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    beep();
    return;
  }
  trace_.copied(text.size());
}

void WindowHost::write_rows(const Frame& frame) {
  if (rows_written_) return;
  rows_written_ = true;
  std::string rows = text_rows_utf8(frame);
  std::fwrite(rows.data(), 1, rows.size(), stdout);
  std::fflush(stdout);
}

// SDL's other X connection broke and the X library ends the process as soon as this returns:
// what the end of the run would have left, from the last screen shown.
void WindowHost::last_words() {
  if (rows_written_) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_name, kLostNote);
  if (!have_frame_) return;
  if (const char* prefix = variable("VEXTRA_SNAPSHOT")) write_snapshot(frame_, prefix);
  write_rows(frame_);
}

void WindowHost::keep_final_screen(const Frame& frame) {
  ended_ = true;
  frame_ = frame;
  have_frame_ = true;
  pacing_.changed(blinks_of(frame_));
  const std::string title = title_ + " (ended - press a key to close)";
  SDL_SetWindowTitle(window_.get(), title.c_str());
  // Keys typed for the program before it ended must not close the window at once.
  events_.clear();
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  trace_.ended();
  run_events(-1, [this] { return keep_over_; });
}

void WindowHost::close() {
  tone_.finish();
  if (x11_.broken()) picture_.abandon();
  picture_.release();
  signals_.release();
  if (x11_.broken()) {
    // Every request would go to a connection that is gone; the process ends right after.
    (void)window_.release();
    sdl_.abandon();
    return;
  }
  window_.reset();
  if (x11_.broken()) {
    sdl_.abandon();
    return;
  }
  sdl_.stop();
}

void WindowHost::shutdown(const Frame& frame) {
  // The last text screen goes to the terminal at once, as a DOS screen stays; the window keeps
  // it too, unless nobody can see it.
  write_rows(frame);
  // The caller reads errno for a failed write of the rows (a reader that went away); the wait
  // for the kept screen must not overwrite it.
  const int write_errno = errno;
  if (window_ && !closed_ && !interrupted_ && !x11_.broken() && !shown_to_nobody())
    keep_final_screen(frame);
  close();
  errno = write_errno;
}

}  // namespace
}  // namespace window

HostStart make_window_host(const HostOptions& options) {
  auto host = std::make_unique<window::WindowHost>(options);
  if (std::string why_not = host->open(); !why_not.empty())
    return HostStart::failure(std::move(why_not));
  return HostStart(std::move(host));
}

}  // namespace vx
