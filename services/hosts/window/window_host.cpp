// The window host: the virtual PC in an SDL2 window. It converts each frame into a picture of the
// PC's display (glyphs, colours, blink, 4:3 shape) and SDL's key and text events into PC key
// codes; it never looks into the program. While nothing is due it sleeps in SDL's event wait.
//
// The picture is scaled here and written into the window's own surface, and only the part that
// changed goes to the window system: the editors change a few pixels a few times a second (a
// blinking box), so a changed frame costs microseconds. SDL's renderer would scale and send the
// whole window every time, and its OpenGL back ends take tens to hundreds of milliseconds to
// start (Mesa's software one also a thread per core), for a picture that needs none of that.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "frame_image.h"
#include "host_factories.h"
#include "key_map.h"
#include "pacing.h"
#include "picture.h"
#include "present_trace.h"
#include "scaling.h"
#include "text_dump.h"
#include "tone.h"
#include "typed_text.h"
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
struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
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
  void show(int64_t now_us);
  // Makes the picture buffer fit the picture's place; false when it cannot be had.
  bool fit_picture(Rect place);
  void handle(const SDL_Event& event);
  void take(Key key);
  void close();

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  PresentTrace trace_;
  std::string title_;
  // Order matters: the watch's X error handler must be in place before SDL starts and stay
  // until SDL has quit; the tone, surfaces and window must go before SDL does.
  X11CloseWatch x11_;
  SdlSession sdl_;
  std::unique_ptr<SDL_Window, DestroyWindow> window_;
  Tone tone_;

  Frame frame_;
  bool have_frame_ = false;
  Image shown_image_;  // the screen as the window now shows it
  Image next_image_;
  // The scaled picture, place_.w x place_.h, and an SDL view of it for the copy to the window.
  std::vector<uint32_t> picture_;
  std::unique_ptr<SDL_Surface, FreeSurface> picture_surface_;
  Rect place_;           // where the picture stands in the window
  Size output_;          // the window's surface
  bool whole_ = true;    // the window needs all of its picture again
  Pacing pacing_{kUsPerSecond / kAssumedRefreshHz};
  std::deque<Key> keys_;
};

bool WindowHost::open(std::string& why_not) {
  trace_.opening();
  set_hints(title_);
  if (!sdl_.start()) {
    why_not = sdl_reason("cannot open a window");
    return false;
  }
  SDL_Rect usable{};
  Size start_size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                        ? initial_window_size(Size{usable.w, usable.h})
                        : initial_window_size(Size{1 << 16, 1 << 16});
  window_.reset(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 start_size.w, start_size.h, SDL_WINDOW_RESIZABLE));
  if (!window_) {
    why_not = sdl_reason("cannot open a window");
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
  // Black until the first screen comes, not whatever the window's memory held.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) {
    why_not = sdl_reason("cannot draw in a window");
    return false;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window_.get());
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
  if (have_frame_ && window_ && pacing_.due(now_us)) show(now_us);
}

bool WindowHost::fit_picture(Rect place) {
  if (picture_surface_ && place.w == place_.w && place.h == place_.h) return true;
  picture_surface_.reset();
  if (place.w <= 0 || place.h <= 0) return false;
  picture_.assign(static_cast<size_t>(place.w) * place.h, 0);
  // XRGB: the copy to the window is a copy, never a blend.
  picture_surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(
      picture_.data(), place.w, place.h, 32, place.w * static_cast<int>(sizeof(uint32_t)),
      SDL_PIXELFORMAT_RGB888));
  return picture_surface_ != nullptr;
}

void WindowHost::show(int64_t now_us) {
  draw_frame(frame_, pacing_.phase(now_us), next_image_);
  pacing_.shown(now_us);
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return;  // nothing to draw on now; a window event will bring it back
  const Size output{surface->w, surface->h};
  const Rect place = picture_rect(output, next_image_.width_px);
  const bool whole = whole_ || place != place_ || output != output_;
  std::optional<Rect> part = whole ? Rect{0, 0, next_image_.width_px, next_image_.height_px}
                                   : changed_rect(shown_image_, next_image_);
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  bool drawn = !part;
  if (part && fit_picture(place)) {
    Rect covered = scale_part(next_image_, *part, Size{place.w, place.h}, picture_);
    SDL_Rect from{covered.x, covered.y, covered.w, covered.h};
    SDL_Rect to{place.x + covered.x, place.y + covered.y, covered.w, covered.h};
    drawn = SDL_BlitSurface(picture_surface_.get(), &from, surface, &to) == 0;
    if (!whole) SDL_UpdateWindowSurfaceRects(window_.get(), &to, 1);
  }
  if (whole) SDL_UpdateWindowSurface(window_.get());
  std::swap(shown_image_, next_image_);
  place_ = place;
  output_ = output;
  whole_ = !drawn;  // a picture that could not be drawn is drawn whole next time
  trace_.shown(frame_, place, output);
}

std::optional<Key> WindowHost::next_key(int timeout_ms) {
  if (!window_) throw InputEnded{0, "window closed"};
  const int64_t deadline_us = timeout_ms < 0 ? -1 : elapsed_us() + int64_t{timeout_ms} * 1000;
  bool pumped = false;  // the wait below has just read the window system's events
  for (;;) {
    if (!pumped) SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
    if (!keys_.empty()) {
      Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    const int64_t now_us = elapsed_us();
    show_if_due(now_us);
    if (deadline_us >= 0 && now_us >= deadline_us) return std::nullopt;
    // Sleep until input comes or the next thing is due: a picture held back by the refresh
    // rate, a blink, the end of a tone, the caller's timeout.
    int64_t wait_us = -1;
    for (int64_t candidate : {pacing_.wait_us(now_us), tone_.settle(now_us),
                              deadline_us < 0 ? int64_t{-1} : deadline_us - now_us}) {
      if (candidate >= 0 && (wait_us < 0 || candidate < wait_us)) wait_us = candidate;
    }
    int wait_ms = wait_us < 0 ? -1 : static_cast<int>((wait_us + 999) / 1000);
    pumped = true;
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
      throw InputEnded{130, "interrupted"};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw InputEnded{0, "window closed"};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          whole_ = true;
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
  picture_surface_.reset();
  window_.reset();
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
