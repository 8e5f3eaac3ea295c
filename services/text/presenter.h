// Showing the frame: the one place that hands the display memory to the host, only when
// something visible changed since the host last showed it. The keyboard and line input call it
// before they wait, so that the user sees what the program wrote before it waits for a key.
#pragma once

#include <cstdint>
#include <functional>

#include "services/frame.h"
#include "services/host.h"

namespace vx {

class Presenter {
 public:
  // before_present brings the frame up to date (the cursor) just before the host shows it.
  Presenter(Host& host, const Frame& screen, std::function<void()> before_present)
      : host_(host), screen_(screen), before_present_(std::move(before_present)) {}

  // Shows the frame when it changed since the host last showed it.
  void present_if_changed();

 private:
  Host& host_;
  const Frame& screen_;
  std::function<void()> before_present_;
  uint64_t presented_version_ = ~uint64_t{0};
};

}  // namespace vx
