// The browser host: the virtual PC on a canvas of the web page. The page's glue (web/page.js)
// draws the pictures that this host makes, turns key events into calls of vx_page_key and wakes
// the program when a key comes; the program waits for keys without a thread (ASYNCIFY).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host.h"
#include "window/frame_image.h"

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
  std::optional<Key> next_key(int timeout_ms) override;
  void beep() override;
  // Somebody sits at the page, so "Hit any key" can be answered.
  bool console_redirected() const override { return false; }
  void shutdown(const Frame& frame) override;

  // Called by the page.
  void queue_key(Key key) { keys_.push_back(key); }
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
  std::deque<Key> keys_;
};

}  // namespace vx::browser
