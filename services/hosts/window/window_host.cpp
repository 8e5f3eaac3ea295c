// The window host: the virtual PC in an SDL2 window. It converts each frame into a picture of the
// PC's display (glyphs, colours, blink, 4:3 shape) and SDL's key and text events into PC key
// codes; it never looks into the program. While nothing is due it sleeps in SDL's event wait.
//
// The picture goes into the window's own surface (window_picture.h), not through SDL's renderer:
// that would scale and send the whole window for every change, and its OpenGL back ends take
// tens to hundreds of milliseconds to start (Mesa's software one also a thread per core), for a
// picture that needs none of that.
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "frame_image.h"
#include "ending_signal.h"
#include "host_factories.h"
#include "key_map.h"
#include "pacing.h"
#include "picture.h"
#include "present_trace.h"
#include "text_dump.h"
#include "tone.h"
#include "typed_text.h"
#include "window_picture.h"
#include "x11_close.h"

namespace vx {
namespace window {
namespace {

constexpr int64_t kUsPerSecond = 1'000'000;
constexpr int kAssumedRefreshHz = 60;  // when the display does not say
constexpr int kMinimumWidth = 160;
constexpr int kMinimumHeight = 120;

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

std::string sdl_reason(const char* what) {
  std::string reason = what;
  const char* error = SDL_GetError();
  if (error != nullptr && *error != '\0') reason += std::string(" (") + error + ")";
  return reason;
}

class WindowHost final : public Host {
 public:
  explicit WindowHost(const HostOptions& options) : title_(options.program_name) {}
  ~WindowHost() override { close(); }

  bool open(std::string& why_not);

  void present(const Frame& frame) override;
  std::optional<Key> next_key(int timeout_ms) override;
  void beep() override { tone_.play(elapsed_us()); }
  bool console_redirected() const override { return false; }
  void shutdown(const Frame& frame) override;

 private:
  int64_t elapsed_us() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  }
  void show_if_due(int64_t now_us);
  void handle(const SDL_Event& event);
  void take(Key key);
  void close();

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  PresentTrace trace_;
  std::string title_;
  // Order matters: the watch's X error handler must be in place before SDL starts and stay
  // until SDL has quit; the tone, the picture and the window must go before SDL does.
  X11CloseWatch x11_;
  SdlSession sdl_;
  // Which signal SDL's quit comes from, and an end to a save that waits when one comes.
  EndingSignalNotes signals_;
  std::unique_ptr<SDL_Window, DestroyWindow> window_;
  WindowPicture picture_;
  Tone tone_;

  Frame frame_;
  bool have_frame_ = false;
  Pacing pacing_{kUsPerSecond / kAssumedRefreshHz};
  std::deque<Key> keys_;
};

bool WindowHost::open(std::string& why_not) {
  trace_.opening();
  set_hints(title_);
  std::string cannot_open = "cannot open a window";
  if (variable("SDL_VIDEODRIVER") == nullptr) {
    Desktop desktop = named_desktop();
    if (desktop.drivers.empty()) {
      why_not = cannot_open + " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop.drivers.c_str());
    cannot_open += " on " + desktop.where;
  }
  if (!sdl_.start()) {
    why_not = sdl_reason(cannot_open.c_str());
    return false;
  }
  signals_.watch(std::array{SIGINT, SIGTERM}, EndingSignalNotes::DefaultAction::keep);
  SDL_Rect usable{};
  Size start_size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                        ? initial_window_size(Size{usable.w, usable.h})
                        : initial_window_size(Size{1 << 16, 1 << 16});
  window_.reset(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 start_size.w, start_size.h, SDL_WINDOW_RESIZABLE));
  if (!window_) {
    why_not = sdl_reason(cannot_open.c_str());
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
  if (SDL_GetWindowSurface(window_.get()) == nullptr) {
    why_not = sdl_reason("cannot draw in a window");
    return false;
  }
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    pacing_ = Pacing(kUsPerSecond / mode.refresh_rate);
  x11_.watch(window_.get());
  SDL_StartTextInput();
  return true;
}

void WindowHost::present(const Frame& frame) {
  if (!window_) return;
  frame_ = frame;
  have_frame_ = true;
  pacing_.changed(blinks_of(frame_));
  show_if_due(elapsed_us());
}

void WindowHost::show_if_due(int64_t now_us) {
  if (!have_frame_ || !window_ || !pacing_.due(now_us)) return;
  const BlinkPhase phase = pacing_.phase(now_us);
  auto [place, output] = picture_.show(window_.get(), frame_, phase);
  pacing_.shown(elapsed_us(), phase);
  trace_.shown(frame_, place, output);
}

std::optional<Key> WindowHost::next_key(int timeout_ms) {
  if (!window_) throw InputEnded{0, "window closed"};
  const int64_t deadline_us = timeout_ms < 0 ? -1 : elapsed_us() + int64_t{timeout_ms} * 1000;
  // Only SDL's wait below reads the window system's events (it does so before it sleeps): an
  // editor polls a hundred times a second, and every reading of the X connection costs. So the
  // queue is only drained here, and even a timeout of 0 goes through the wait once.
  bool waited = false;
  for (;;) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      handle(event);
    if (!keys_.empty()) {
      Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    const int64_t now_us = elapsed_us();
    show_if_due(now_us);
    if (waited && deadline_us >= 0 && now_us >= deadline_us) return std::nullopt;
    // Sleep until input comes or the next thing is due: a picture held back by the refresh
    // rate, a blink, the end of a tone, the caller's timeout.
    int64_t wait_us = -1;
    for (int64_t candidate :
         {pacing_.wait_us(now_us), tone_.settle(now_us),
          deadline_us < 0 ? int64_t{-1} : std::max<int64_t>(0, deadline_us - now_us)}) {
      if (candidate >= 0 && (wait_us < 0 || candidate < wait_us)) wait_us = candidate;
    }
    int wait_ms = wait_us < 0 ? -1 : static_cast<int>((wait_us + 999) / 1000);
    waited = true;
    if (SDL_WaitEventTimeout(&event, wait_ms)) handle(event);
  }
}

void WindowHost::take(Key key) {
  keys_.push_back(key);
  trace_.key(key);
}

void WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // without a window event first: SIGINT or SIGTERM, as SDL reports them
      throw InputEnded{128 + (ending_signal() != 0 ? ending_signal() : SIGINT), "interrupted"};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw InputEnded{0, "window closed"};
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
      if (std::optional<Key> key = pc_key(event.key.keysym)) take(*key);
      break;
    case SDL_TEXTINPUT: {
      // Ctrl with a key is a control character (from the key event), not text.
      SDL_Keymod mod = SDL_GetModState();
      if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT)) break;
      for (uint8_t ch : cp437_from_utf8(event.text.text)) take(Key{ch, 0});
      break;
    }
    default:
      if (x11_.destroyed(event)) throw InputEnded{0, "window closed"};
      break;
  }
}

void WindowHost::close() {
  tone_.finish();
  picture_.release();
  window_.reset();
  signals_.release();
  sdl_.stop();
}

void WindowHost::shutdown(const Frame& frame) {
  close();
  // The window is gone; its last text screen stays in the terminal, as a DOS screen stays.
  std::string rows = text_rows_utf8(frame);
  std::fwrite(rows.data(), 1, rows.size(), stdout);
  std::fflush(stdout);
}

}  // namespace
}  // namespace window

std::unique_ptr<Host> make_window_host(const HostOptions& options, std::string& why_not) {
  auto host = std::make_unique<window::WindowHost>(options);
  if (!host->open(why_not)) return nullptr;
  return host;
}

}  // namespace vx
