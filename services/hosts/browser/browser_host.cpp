#include "services/hosts/browser/browser_host.h"

#include <emscripten.h>

#include "services/hosts/browser/page_keys.h"
#include "services/text_dump.h"

namespace vx::browser {
namespace {

BrowserHost* the_host = nullptr;

// The page's side of the host (web/page.js hands it over as Module.page).
EM_JS(void, page_present, (int blinking_characters, int cursor),
      { Module.page.present(Module, blinking_characters, cursor); });
EM_ASYNC_JS(void, page_wait_for_key, (int timeout_ms),
            { await Module.page.waitForKey(timeout_ms); });
EM_JS(void, page_beep, (), { Module.page.beep(); });
EM_JS(void, page_ended, (), { Module.page.ended(Module); });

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

void BrowserHost::present(const Frame& frame) {
  frame_ = frame;
  const window::Blinks blinks = window::blinks_of(frame_);
  page_present(blinks.characters, blinks.cursor);
}

std::optional<Event> BrowserHost::next_event(int timeout_ms) {
  auto ready = [this] { return !events_.empty(); };
  // A zero timeout only asks what was typed ahead: nothing to wait for.
  while (!ready() && timeout_ms != 0) {
    page_wait_for_key(timeout_ms);
    if (timeout_ms > 0) break;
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

void BrowserHost::beep() {
  page_beep();
}

void BrowserHost::shutdown(const Frame& frame) {
  present(frame);
  page_ended();
}

const PagePicture& BrowserHost::picture(window::BlinkPhase phase) {
  window::draw_frame(frame_, phase, image_);
  rgba_.resize(image_.argb.size() * 4);
  uint8_t* out = rgba_.data();
  for (const uint32_t argb : image_.argb) {
    *out++ = static_cast<uint8_t>(argb >> 16);
    *out++ = static_cast<uint8_t>(argb >> 8);
    *out++ = static_cast<uint8_t>(argb);
    *out++ = 0xFF;
  }
  picture_ = PagePicture{image_.width_px, image_.height_px, rgba_.data()};
  return picture_;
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
// left button or a touch, 2 the right button). 1 when it goes to the program (the page then
// wakes it), 0 when the screen is a text screen.
EMSCRIPTEN_KEEPALIVE int vx_page_pointer(int x, int y, int buttons) {
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  if (!host) return 0;
  const auto held = static_cast<uint8_t>(buttons & (vx::kLeftButton | vx::kRightButton));
  return host->queue_pointer(vx::Pointer{x, y, held}) ? 1 : 0;
}

// The picture of the screen last presented, with the blinking characters and the cursor on or
// off.
EMSCRIPTEN_KEEPALIVE const vx::browser::PagePicture* vx_page_picture(int characters_on,
                                                                     int cursor_on) {
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  if (!host) return nullptr;
  return &host->picture(vx::window::BlinkPhase{characters_on != 0, cursor_on != 0});
}

// The text rows of the screen last presented (UTF-8, trailing blanks trimmed).
EMSCRIPTEN_KEEPALIVE const char* vx_page_text() {
  vx::browser::BrowserHost* host = vx::browser::BrowserHost::current();
  return host ? host->text().c_str() : "";
}

}  // extern "C"
