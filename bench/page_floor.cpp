// The yardstick for the page's start figure (bench/web_figures.mjs): the least a program of the
// page costs to reach its first frame. It is linked with the page programs' run-time (the file
// system, ASYNCIFY's waits, the exceptions' catch; cmake/web.cmake) and does what every one of
// them does before its first picture, and nothing else: it looks for a file, shows a black
// 640 x 350 frame on the page's canvas, notes when (as the page notes its programs' first
// frames), and waits for a key that never comes.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

EM_JS(void, floor_present, (const uint8_t* rgba, int width_px, int height_px), {
  const canvas = document.getElementById('canvas');
  canvas.width = width_px;
  canvas.height = height_px;
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width_px * height_px * 4);
  canvas.getContext('2d', { alpha: false })
      .putImageData(new ImageData(pixels, width_px, height_px), 0, 0);
  window.vextraPage = { presents: 1, firstPresentAt: performance.now() };
});

EM_ASYNC_JS(void, floor_wait_for_key, (), { await new Promise(() => {}); });

void run() {
  if (std::FILE* file = std::fopen("/home/web_user/PATTERN.BAS", "rb")) std::fclose(file);
  constexpr int kWidth = 640;
  constexpr int kHeight = 350;
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  floor_present(rgba.data(), kWidth, kHeight);
  floor_wait_for_key();
}

}  // namespace

int main() {
  try {
    run();
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
}
