// The tile fill on arbitrary screens, viewports, points, tiles and borders, held pixel for pixel
// against the plain reference fill; it must stay inside the viewport and end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "services/graphics/modes.h"
#include "services/graphics/paint.h"
#include "services/machine.h"
#include "tests/graphics/reference_fill.h"
#include "tests/support/scripted_host.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint8_t byte() { return pos < size ? data[pos++] : 0; }
  int number(int limit) { return (byte() << 8 | byte()) % limit; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx::gfx;
  Reader in{data, size};
  constexpr int kModes[] = {1, 2, 7, 8, 9};
  const ModeInfo& mode = *find_mode(kModes[in.byte() % 5]);
  int w = mode.width_px, h = mode.height_px;
  // Mostly small viewports, so the slow reference keeps the fuzzer fast; sometimes any size.
  bool small = (in.byte() & 7) != 0;
  Rect clip{in.number(w), in.number(h), 0, 0};
  clip.right = clip.left + in.number(small ? std::min(64, w - clip.left) : w - clip.left);
  clip.bottom = clip.top + in.number(small ? std::min(64, h - clip.top) : h - clip.top);
  int x = in.number(w + 20) - 10, y = in.number(h + 20) - 10;
  uint8_t border = static_cast<uint8_t>(in.byte() % mode.colours);
  uint8_t noise = in.byte();  // how many pixels of the screen hold the border colour
  std::minstd_rand random(in.byte());
  std::vector<uint8_t> tile(static_cast<size_t>(in.number(301)));
  for (uint8_t& b : tile) b = in.byte();
  // Mostly no background, as the editors paint; sometimes PAINT's fourth argument.
  std::vector<uint8_t> background(in.byte() % 16 < 12 ? 0 : in.byte() % 9);
  for (uint8_t& b : background) b = in.byte();

  // Random pixels inside the viewport, where the fill may go; a fixed pattern outside it, which
  // must stay as it is.
  std::vector<uint8_t> screen(static_cast<size_t>(w) * h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      uint8_t& p = screen[static_cast<size_t>(py) * w + px];
      if (clip.contains(px, py))
        p = static_cast<uint8_t>(random() % 256 < noise ? border : random() % mode.colours);
      else
        p = static_cast<uint8_t>((px ^ py) % mode.colours);
    }

  int per_row = bytes_per_row(mode.tile_layout);
  int rows = (static_cast<int>(tile.size()) + per_row - 1) / per_row;
  bool valid = !tile.empty() && tile.size() < 256 && rows <= 64;
  if (!valid) {
    // The machine refuses such a tile with error 5 when the point lies in the viewport.
    vx::testing::ScriptedHost host;
    vx::Machine m(host, "FUZZ", "");
    m.set_screen_mode(mode.mode);
    try {
      m.paint_tile(clip.left, clip.top, std::string(tile.begin(), tile.end()), border);
      std::abort();
    } catch (const vx::ServiceError& e) {
      if (e.number != 5) std::abort();
    }
    return 0;
  }

  std::vector<uint8_t> expected = screen;
  Plane real{screen.data(), w, h};
  Plane model{expected.data(), w, h};
  paint_tile(real, clip, x, y, tile, mode.tile_layout, border, background);
  testing::reference_paint(model, clip, x, y, tile, mode.tile_layout, border, background);
  if (screen != expected) std::abort();
  return 0;
}
