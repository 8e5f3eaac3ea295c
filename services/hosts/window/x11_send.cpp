#include "services/hosts/window/x11_send.h"

#if defined(VEXTRA_WINDOW_X11)
#include <SDL_syswm.h>

#include <cstdint>
#include <cstring>
#endif

namespace vx::window {

#if defined(VEXTRA_WINDOW_X11)
namespace {

// Parts up to this many pixels go through the socket (the blinking box of a 1280 x 960 window is
// about 6,000, a key's change some tens of thousands); larger ones through SDL's shared memory.
constexpr int64_t kLargestSentPixels = 256 * 1024;

bool host_is_lsb_first() {
  const uint32_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// The window's X connection and X window; false where the window is not on X11.
bool x11_window_of(SDL_Window* window, Display*& display, Window& x_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return true;
}

}  // namespace

bool X11Send::ready(SDL_Window* window) {
  if (tried_) return usable_;
  tried_ = true;
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_window_of(window, display, x_window)) return false;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, x_window, &attributes) == 0) return false;
  const Visual* visual = attributes.visual;
  // The surface is 32-bit XRGB (the caller checks): the window's visual must take those pixels
  // as they are.
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0x00FF0000 || visual->green_mask != 0x0000FF00 ||
      visual->blue_mask != 0x000000FF || (attributes.depth != 24 && attributes.depth != 32))
    return false;
  GC gc = XCreateGC(display, x_window, 0, nullptr);
  if (gc == nullptr) return false;
  display_ = display;
  gc_ = gc;
  x_window_ = x_window;
  depth_ = attributes.depth;
  usable_ = true;
  return true;
}

// The surface's memory seen as an X image, made again only when SDL gives the window another
// surface: nothing is allocated or copied for the pixels.
bool X11Send::image_for(SDL_Surface* surface) {
  if (image_ && image_surface_ == surface && image_pixels_ == surface->pixels &&
      image_size_ == Size{surface->w, surface->h} && image_pitch_ == surface->pitch)
    return true;
  image_.reset(new XImage{});
  XImage& image = *static_cast<XImage*>(image_.get());
  image.width = surface->w;
  image.height = surface->h;
  image.format = ZPixmap;
  image.data = static_cast<char*>(surface->pixels);
  // The pixels are in the processor's byte order; the X library turns them into the server's.
  image.byte_order = host_is_lsb_first() ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = depth_;
  image.bytes_per_line = surface->pitch;
  image.bits_per_pixel = 32;
  image.red_mask = 0x00FF0000;
  image.green_mask = 0x0000FF00;
  image.blue_mask = 0x000000FF;
  if (XInitImage(&image) == 0) {
    image_.reset();
    return false;
  }
  image_surface_ = surface;
  image_pixels_ = surface->pixels;
  image_size_ = Size{surface->w, surface->h};
  image_pitch_ = surface->pitch;
  return true;
}

bool X11Send::send(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& part) {
  if (int64_t{part.w} * part.h > kLargestSentPixels) return false;
  if (surface->format->BytesPerPixel != 4 || surface->pixels == nullptr || !ready(window) ||
      !image_for(surface))
    return false;
  auto* display = static_cast<Display*>(display_);
  XPutImage(display, x_window_, static_cast<GC>(gc_), static_cast<XImage*>(image_.get()), part.x,
            part.y, part.x, part.y, static_cast<unsigned>(part.w), static_cast<unsigned>(part.h));
  XFlush(display);
  return true;
}

bool X11Send::black_when_shown(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_window_of(window, display, x_window)) return false;
  XSetWindowBackground(display, x_window, BlackPixel(display, DefaultScreen(display)));
  background_display_ = display;
  background_window_ = x_window;
  return true;
}

void X11Send::no_background() {
  if (background_display_ == nullptr) return;
  XSetWindowBackgroundPixmap(static_cast<Display*>(background_display_), background_window_,
                             None);
  background_display_ = nullptr;
}

void X11Send::sync() {
  if (display_ != nullptr) XSync(static_cast<Display*>(display_), False);
}

void X11Send::release() {
  image_.reset();
  if (gc_ != nullptr && display_ != nullptr)
    XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
  abandon();
}

void X11Send::FreeImage::operator()(void* image) const {
  delete static_cast<XImage*>(image);  // only the header: the pixels are the surface's
}

#else

bool X11Send::send(SDL_Window*, SDL_Surface*, const SDL_Rect&) {
  return false;
}
bool X11Send::black_when_shown(SDL_Window*) {
  return false;
}
void X11Send::no_background() {}
void X11Send::sync() {}
void X11Send::release() {}
void X11Send::FreeImage::operator()(void*) const {}

#endif

}  // namespace vx::window
