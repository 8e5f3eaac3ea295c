// The window's first picture, drawn over the black that the X server paints as the window is
// shown, against the same screen drawn whole: for each screen below a window is opened as the
// host opens it, the first picture shown and the window read back from the server, then the
// picture drawn whole and read back again; the two must be the same, pixel for pixel. No event
// is read in between, so no exposure draws the window again. Prints what differs; exit status 0
// when all are the same, 77 when there is no X display to try it on.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/hosts/window/window_picture.h"

namespace {

struct Case {
  const char* name;
  vx::Frame frame;
};

vx::Frame graphics(int mode, int width, int height) {
  vx::Frame frame;
  frame.mode = mode;
  frame.width_px = width;
  frame.height_px = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, 0);
  return frame;
}

void fill(vx::Frame& frame, int top, int bottom, int left, int right, uint8_t value) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      frame.pixels[static_cast<size_t>(y) * frame.width_px + x] = value;
}

std::vector<Case> screens() {
  std::vector<Case> all;
  // An editor's first screen: a title bar and a line of text at the top, black below.
  vx::Frame start = graphics(8, 640, 200);
  fill(start, 0, 8, 0, 640, 3);
  for (int x = 0; x < 260; x += 3) fill(start, 16, 23, x, x + 1, 14);
  all.push_back({"a title and a line at the top", start});
  // Something in the last row only, and in the middle of a taller screen.
  vx::Frame bottom = graphics(9, 640, 350);
  fill(bottom, 349, 350, 100, 540, 15);
  fill(bottom, 170, 180, 300, 310, 4);
  all.push_back({"the middle and the last row", bottom});
  all.push_back({"all black", graphics(8, 640, 200)});
  // A text screen, drawn by the font.
  vx::Frame text;
  text.cells.assign(80 * 25, vx::TextCell{});
  for (int c = 0; c < 80; ++c) text.cells[c] = vx::TextCell{'=', 1, 3, false};
  const std::string line = "Enter pattern size (1 - 16 rows):";
  for (size_t c = 0; c < line.size(); ++c)
    text.cells[2 * 80 + c] = vx::TextCell{static_cast<uint8_t>(line[c]), 14, 0, false};
  all.push_back({"a text screen", text});
  return all;
}

std::vector<unsigned long> read_back(Display* display, Window window, int width, int height) {
  XSync(display, False);
  XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  std::vector<unsigned long> pixels;
  if (image == nullptr) return pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

}  // namespace

int main() {
  if (std::getenv("DISPLAY") == nullptr) return 77;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("no X display: %s\n", SDL_GetError());
    return 77;
  }
  constexpr int kWidth = 1280, kHeight = 960;
  int failures = 0;
  for (const Case& screen : screens()) {
    SDL_Window* window = SDL_CreateWindow("first picture", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                          SDL_WINDOW_HIDDEN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) {
      std::printf("no window: %s\n", SDL_GetError());
      return 1;
    }
    Display* display = info.info.x11.display;
    std::vector<unsigned long> first, whole;
    {
      vx::window::WindowPicture picture;
      picture.start_black(window);
      SDL_ShowWindow(window);
      picture.show(window, screen.frame, vx::window::BlinkPhase{});
      first = read_back(display, info.info.x11.window, kWidth, kHeight);
      picture.damaged();
      picture.show(window, screen.frame, vx::window::BlinkPhase{});
      whole = read_back(display, info.info.x11.window, kWidth, kHeight);
      picture.release();
    }
    SDL_DestroyWindow(window);
    if (first.empty() || first.size() != whole.size()) {
      std::printf("%s: the window could not be read back\n", screen.name);
      ++failures;
      continue;
    }
    for (size_t i = 0; i < first.size(); ++i) {
      if (first[i] != whole[i]) {
        std::printf("%s: the first picture has %06lx at %zu,%zu where the whole one has %06lx\n",
                    screen.name, first[i], i % kWidth, i / kWidth, whole[i]);
        ++failures;
        break;
      }
    }
    bool lit = false;
    for (unsigned long pixel : whole) lit = lit || pixel != 0;
    if (lit != (std::string(screen.name) != "all black")) {
      std::printf("%s: the whole picture is %s\n", screen.name, lit ? "lit" : "all black");
      ++failures;
    }
  }
  SDL_Quit();
  if (failures == 0) std::printf("every first picture is the whole picture\n");
  return failures == 0 ? 0 : 1;
}
