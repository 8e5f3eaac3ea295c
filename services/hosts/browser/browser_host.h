// The browser host: the virtual PC on a canvas of the web page. The page's glue (web/page.js)
// draws the pictures that this host makes, turns key events into calls of vx_page_key and mouse
// and touch events on the canvas into calls of vx_page_pointer, and wakes the program when one
// comes; the program waits for keys without a thread (ASYNCIFY).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "services/host.h"
#include "services/hosts/window/frame_image.h"

namespace vx::browser {

// The picture of the screen as the page's canvas takes it: RGBA bytes, row after row. The page
// reads the three fields from memory, in this order.
struct PagePicture {
  int32_t width_px = 0;
  int32_t height_px = 0;
  const uint8_t* rgba = nullptr;
};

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

  // Called by the page.
  void queue_key(Key key) { events_.push_back(key); }
  // A pointer event at a pixel of the picture; false on a text screen, where it means nothing.
  bool queue_pointer(const Pointer& pointer);
  const PagePicture& picture(window::BlinkPhase phase);
  const std::string& text();

  // The host the page talks to: the one alive, or nullptr.
  static BrowserHost* current();

 private:
  Frame frame_;
  window::Image image_;
  std::vector<uint8_t> rgba_;
  PagePicture picture_;
  std::string text_;
  std::deque<Event> events_;  // keys and pointer events, in the order they came
};

}  // namespace vx::browser
