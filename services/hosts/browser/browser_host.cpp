#include "services/hosts/browser/browser_host.h"

#include <emscripten.h>

#include <cmath>

#include "services/hosts/browser/page_keys.h"
#include "services/text_dump.h"

namespace vx::browser {
namespace {

BrowserHost* the_host = nullptr;

// Keys typed ahead are taken from the queue without a wait. A long queue (a paste, a held key
// that the program is slow to follow, a script) would keep the page's main thread for as long
// as the program takes with them; after this long the program lets the page have it, at least
// for a moment, before it goes on with the queue.
constexpr double kLongestBusyMs = 50;

// The page's side of the host (web/page.js hands it over as Module.page).
EM_JS(void, page_present,
      (const uint8_t* rgba, int width_px, int height_px, int first_row, int end_row,
       int presented),
      { Module.page.present(Module, rgba, width_px, height_px, first_row, end_row, presented); });
EM_ASYNC_JS(void, page_wait_for_key, (int timeout_ms),
            { await Module.page.waitForKey(timeout_ms); });
EM_ASYNC_JS(void, page_yield, (), { await Module.page.yieldToPage(); });
EM_JS(void, page_beep, (), { Module.page.beep(); });
EM_JS(void, page_awaiting, (int what), { Module.page.awaiting(what); });
EM_JS(void, page_ended, (), { Module.page.ended(Module); });

// The page's clock, performance.now(), in microseconds: the blink's phase is read from it.
int64_t now_us() {
  return static_cast<int64_t>(emscripten_get_now() * 1000.0);
}

// The palette of mode 1 that the frame's colours are (colour c of palette p is the standard
// colour 8 + 2c + p, as COLOR sets it); 0 in other modes.
int mode1_palette(const Frame& frame) {
  if (frame.mode != 1) return 0;
  for (int palette = 0; palette < 2; ++palette) {
    bool all = true;
    for (int colour = 1; colour < 4; ++colour)
      all = all && frame.palette[colour] == kStandardColours[8 + 2 * colour + palette];
    if (all) return palette;
  }
  return 1;
}

}  // namespace

BrowserHost::BrowserHost() {
  the_host = this;
}

BrowserHost::~BrowserHost() {
  if (the_host == this) the_host = nullptr;
}

BrowserHost* BrowserHost::current() {
  return the_host;
}

void BrowserHost::show(picture::BlinkPhase phase, bool presented) {
  const picture::Rows rows = picture_.update(frame_, phase);
  if (rows.empty() && !presented) return;
  const picture::PictureSize size = picture_.size();
  page_present(picture_.pixels(), size.width_px, size.height_px, rows.first_row, rows.end_row,
               presented ? 1 : 0);
}

// The picture goes to the page when the program next waits, or lets the page have the main
// thread: the keys typed ahead of a wait give one picture, not one each.
void BrowserHost::present(const Frame& frame) {
  frame_ = frame;
  if (!frame_.is_text()) graphics_look_ = frame_.mode + 256 * mode1_palette(frame_);
  blinks_ = picture::blinks_of(frame_);
  unshown_ = true;
}

void BrowserHost::show_presented() {
  if (!unshown_) return;
  unshown_ = false;
  show(picture::blink_phase(now_us()), true);
}

// The wait ends at a key (or a pointer event) or at the timeout; meanwhile it wakes at each
// turn of a blink that the screen has, and hands the page the rows that turned, so the program
// itself resumes only for what it waits for.
std::optional<Event> BrowserHost::next_event(int timeout_ms) {
  auto ready = [this] { return !events_.empty(); };
  if (!ready()) {
    show_presented();
  } else if (emscripten_get_now() - last_yield_ms_ > kLongestBusyMs) {
    show_presented();
    page_yield();
    last_yield_ms_ = emscripten_get_now();
  }
  const double until_ms = emscripten_get_now() + timeout_ms;
  // A zero timeout only asks what was typed ahead: nothing to wait for.
  while (!ready() && timeout_ms != 0) {
    int wait_ms = -1;
    if (timeout_ms > 0) {
      const double left_ms = until_ms - emscripten_get_now();
      if (left_ms <= 0) break;
      wait_ms = static_cast<int>(std::ceil(left_ms));
    }
    const int64_t turn_us = picture::us_until_turn(blinks_, now_us());
    if (turn_us >= 0) {
      // A millisecond past the turn, so that the wait never ends just before it.
      const int turn_ms = static_cast<int>((turn_us + 999) / 1000) + 1;
      if (wait_ms < 0 || turn_ms < wait_ms) wait_ms = turn_ms;
    }
    page_wait_for_key(wait_ms);
    last_yield_ms_ = emscripten_get_now();
    // Nothing presents during the wait: without blinks the picture shown is still the frame's,
    // and comparing it again with the frame would be all that the wake-up did.
    if (blinks_.any()) show(picture::blink_phase(now_us()), false);
  }
  if (!ready()) return std::nullopt;
  Event event = events_.front();
  events_.pop_front();
  return event;
}

bool BrowserHost::queue_pointer(const Pointer& pointer) {
  if (frame_.is_text()) return false;
  events_.push_back(pointer);
  return true;
}

void BrowserHost::awaiting(Awaiting what) {
  if (awaiting_ == what) return;
  awaiting_ = what;
  page_awaiting(static_cast<int>(what));
}

void BrowserHost::beep() {
  page_beep();
}

// The screen stays on the page as it ended: blinking characters on, no cursor.
void BrowserHost::shutdown(const Frame& frame) {
  frame_ = frame;
  unshown_ = false;
  blinks_ = {};
  show(picture::kSteadyPhase, true);
  page_ended();
}

const std::string& BrowserHost::text() {
  text_ = text_rows_utf8(frame_);
  return text_;
}

}  // namespace vx::browser

// What the page calls.
extern "C" {

// A key event of the page: its key value and modifiers (1 Ctrl, 2 Alt, 4 Shift, 8 Meta). When it
// is a PC key, the key goes to the program and the result is its code, ch + 256 * scan; a
// character that the PC cannot show beeps and gives -2 (the page keeps both from the browser);
// anything else gives -1.
EMSCRIPTEN_KEEPALIVE int vx_page_key(const char* key, int modifiers) {
  const vx::browser::KeyModifiers held = vx::browser::modifiers_from_bits(modifiers);
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  const std::optional<vx::Key> pc = vx::browser::pc_key(key, held);
  if (!pc) {
    if (!vx::browser::unshowable_character(key, held)) return -1;
    if (host) host->beep();
    return -2;
  }
  if (host) host->queue_key(*pc);
  return pc->ch + 256 * pc->scan;
}

// A pointer event of the canvas: the pixel of the picture under it (the canvas holds the
// picture at its own size, scaled by the page) and the buttons held once it has happened (1 the
// left button or a touch, 2 the right button, 4 the middle one or the left with Alt held). 1
// when it goes to the program (the page then wakes it), 0 when the screen is a text screen.
EMSCRIPTEN_KEEPALIVE int vx_page_pointer(int x, int y, int buttons) {
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  if (!host) return 0;
  const auto held = static_cast<uint8_t>(
      buttons & (vx::kLeftButton | vx::kRightButton | vx::kMiddleButton));
  return host->queue_pointer(vx::Pointer{x, y, held}) ? 1 : 0;
}

// What the page's "Copy code" takes: the code lines of a code screen, one a line, or "" on any
// other screen.
EMSCRIPTEN_KEEPALIVE const char* vx_page_copy_text() {
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  return host ? host->copy_text().c_str() : "";
}

// The mode of the graphics screen last presented (the editor's), with mode 1's palette times
// 256; 0 before any.
EMSCRIPTEN_KEEPALIVE int vx_page_graphics_look() {
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  return host ? host->graphics_look() : 0;
}

// The text rows of the screen last presented (UTF-8, trailing blanks trimmed).
EMSCRIPTEN_KEEPALIVE const char* vx_page_text() {
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  return host ? host->text().c_str() : "";
}

}  // extern "C"
