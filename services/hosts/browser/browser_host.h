// The browser host: the virtual PC on a canvas of the web page. The page's glue (web/page.js)
// puts on the canvas the rows of the picture that this host hands it (the RGBA pixels of the
// frame, in the blink phase of the moment: the host's wait wakes at each blink turn and hands
// over the rows that turned), turns key events into calls of vx_page_key and mouse and touch
// events on the canvas into calls of vx_page_pointer, and wakes the program when one comes; the
// program waits for keys without a thread (ASYNCIFY).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "services/host.h"
#include "services/picture/blink.h"
#include "services/picture/frame_picture.h"

namespace vx::browser {

class BrowserHost final : public Host {
 public:
  BrowserHost();
  ~BrowserHost() override;
  BrowserHost(const BrowserHost&) = delete;
  BrowserHost& operator=(const BrowserHost&) = delete;

  void present(const Frame& frame) override;
  // Keys, and on a graphics screen the pointer events of the canvas.
  std::optional<Event> next_event(int timeout_ms) override;
  void beep() override;
  // Somebody sits at the page, so "Hit any key" can be answered.
  bool console_redirected() const override { return false; }
  void shutdown(const Frame& frame) override;
  // The page shows the keys that answer what the program waits for.
  void awaiting(Awaiting what) override;

  // Called by the page.
  void queue_key(Key key) { events_.push_back(key); }
  // A pointer event at a pixel of the picture; false on a text screen, where it means nothing.
  bool queue_pointer(const Pointer& pointer);
  const std::string& text();
  // What a host's copy of the screen takes instead of its text (the code of a code screen), or
  // empty.
  const std::string& copy_text() const { return frame_.copy_text; }
  // The graphics screen last presented: its mode, and in mode 1 the palette it shows (0 or 1)
  // times 256; 0 before any.
  int graphics_look() const { return graphics_look_; }

  // The host the page talks to: the one alive, or nullptr.
  static BrowserHost* current();

 private:
  // Hands the page the rows of the picture that differ from what the canvas shows; `presented`
  // for a new screen, false for a blink turn.
  void show(picture::BlinkPhase phase, bool presented);
  // Shows the screen last presented, if the page has not had it yet.
  void show_presented();

  Frame frame_;
  picture::Blinks blinks_;
  picture::LivePicture picture_{picture::Format::rgba};
  std::string text_;
  int graphics_look_ = 0;
  std::deque<Event> events_;  // keys and pointer events, in the order they came
  bool unshown_ = false;              // a screen presented and not handed to the page yet
  std::optional<Awaiting> awaiting_;  // what the page was last told
  double last_yield_ms_ = 0;          // when the page last had the main thread back
};

}  // namespace vx::browser
