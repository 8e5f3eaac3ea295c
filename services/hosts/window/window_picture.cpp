#include "services/hosts/window/window_picture.h"

#include <algorithm>
#include <cstddef>

#include "services/hosts/window/scaling.h"

namespace vx::window {
namespace {

constexpr uint32_t kBlackArgb = 0xFF000000u;

// The window surface's pixels under the picture's place, as a canvas (a 32-bit surface).
Canvas surface_canvas(SDL_Surface* surface, Rect place) {
  uint8_t* top =
      static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(place.y) * surface->pitch;
  return Canvas{reinterpret_cast<uint32_t*>(top) + place.x, surface->pitch / 4};
}

bool rgb32(const SDL_PixelFormat& format) {
  // The masks describe the pixel as a 32-bit value, so image pixels can be written to such a
  // surface without conversion.
  return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000 && format.Gmask == 0x0000FF00 &&
         format.Bmask == 0x000000FF;
}

void fill_bars(SDL_Surface* surface, Rect place) {
  const int right = place.x + place.w, bottom = place.y + place.h;
  // In a 1000 x 600 surface with the place {100, 0, 800, 600}, the left and right bars are 100
  // wide, the right one from x = 900, and the two of height 0 are skipped. With an all-zero place
  // the bottom bar covers the whole surface.
  const SDL_Rect bars[] = {{0, 0, surface->w, place.y},
                           {0, bottom, surface->w, surface->h - bottom},
                           {0, place.y, place.x, place.h},
                           {right, place.y, surface->w - right, place.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

std::pair<Rect, Size> WindowPicture::show(SDL_Window* window, const Frame& frame,
                                          BlinkPhase phase) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return {};  // nothing to draw on now; a window event brings it back
  const std::optional<Rect> changed = update_image(frame, phase);
  const Size output{surface->w, surface->h};
  const Placement placement =
      place_picture(output, Size{shown_image_.width_px, shown_image_.height_px});
  const Rect place = placement.rect;
  const bool whole = whole_ || placement != placement_ || output != output_;
  std::optional<Rect> part =
      whole ? Rect{0, 0, shown_image_.width_px, shown_image_.height_px} : changed;
  const bool drawn = draw(window, surface, placement, whole, part);
  place_ = place;
  placement_ = placement;
  output_ = output;
  whole_ = !drawn;  // a picture that could not be drawn is drawn whole next time
  return {place, output};
}

std::optional<Rect> WindowPicture::update_image(const Frame& frame, BlinkPhase phase) {
  const bool same_screen = !frame.is_text() && frame.width_px == shown_image_.width_px &&
                           frame.height_px == shown_image_.height_px &&
                           frame.pixels.size() == shown_pixels_.size() &&
                           frame.palette == shown_palette_;
  if (same_screen) {
    const std::optional<Rect> part =
        changed_pixels(shown_pixels_, frame.pixels, frame.width_px, frame.height_px);
    if (!part) return std::nullopt;
    for (int y = part->y; y < part->y + part->h; ++y) {
      const size_t from = static_cast<size_t>(y) * frame.width_px + part->x;
      // The mask keeps the index below 16: a value of 17 takes entry 1.
      for (size_t i = from; i < from + static_cast<size_t>(part->w); ++i)
        shown_image_.argb[i] = argb_of(frame.palette[frame.pixels[i] & 15]);
      std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(from), part->w,
                  shown_pixels_.begin() + static_cast<std::ptrdiff_t>(from));
    }
    return part;
  }
  draw_frame(frame, phase, next_image_);
  // Compared before the swap, while shown_image_ is still the previous picture; the swap then
  // leaves the old buffer for the next draw_frame().
  const std::optional<Rect> part = changed_rect(shown_image_, next_image_);
  std::swap(shown_image_, next_image_);
  if (frame.is_text() || shown_image_.argb.empty()) {
    // With no stored pixel values, the size test above sends the next graphics screen through
    // draw_frame().
    shown_pixels_.clear();
  } else {
    shown_pixels_ = frame.pixels;
    shown_palette_ = frame.palette;
  }
  return part;
}

// Scales the part of the image into the picture on the canvas, as the placement says.
Rect WindowPicture::scale(const Placement& placement, Rect part, Canvas canvas) const {
  const Size size{placement.rect.w, placement.rect.h};
  if (placement.scaling.whole) return scale_part(shown_image_, part, size, canvas);
  return smooth_part(shown_image_, part, size, placement.scaling.x_factor,
                     placement.scaling.y_factor, canvas);
}

bool WindowPicture::draw(SDL_Window* window, SDL_Surface* surface, const Placement& placement,
                         bool whole, std::optional<Rect> part) {
  if (whole && black_) {
    black_ = false;
    const bool drawn = draw_over_black(window, surface, placement);
    x11_.no_background();
    if (drawn) return true;
  }
  const Rect place = placement.rect;
  const Size size{place.w, place.h};
  const bool empty = shown_image_.width_px <= 0 || size.w <= 0 || size.h <= 0;
  if (whole) fill_bars(surface, empty ? Rect{} : place);
  Rect covered;
  bool drawn = true;
  if (part && !empty) {
    if (rgb32(*surface->format)) {
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
      covered = scale(placement, *part, surface_canvas(surface, place));
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else if (fit_picture(place)) {
      covered = scale(placement, *part, Canvas{picture_.data(), place.w});
      SDL_Rect from{covered.x, covered.y, covered.w, covered.h};
      SDL_Rect to{place.x + covered.x, place.y + covered.y, covered.w, covered.h};
      drawn = SDL_BlitSurface(picture_surface_.get(), &from, surface, &to) == 0;
    } else {
      drawn = false;
    }
  }
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    send_part(window, surface, place, covered);
  }
  return drawn;
}

void WindowPicture::send_part(SDL_Window* window, SDL_Surface* surface, Rect place,
                              Rect covered) {
  if (covered.w <= 0 || covered.h <= 0) return;
  SDL_Rect changed{place.x + covered.x, place.y + covered.y, covered.w, covered.h};
  if (!rgb32(*surface->format) || !x11_.send(window, surface, changed))
    SDL_UpdateWindowSurfaceRects(window, &changed, 1);
}

// What the window shows is black (bars included), so the picture's rows that are black are
// neither drawn nor sent; the surface's memory there is left as it is, since every later whole
// picture draws all of it and every part drawn later is drawn before it is sent.
bool WindowPicture::draw_over_black(SDL_Window* window, SDL_Surface* surface,
                                    const Placement& placement) {
  const Rect place = placement.rect;
  const int width = shown_image_.width_px, height = shown_image_.height_px;
  if (width <= 0 || place.w <= 0 || place.h <= 0 || !rgb32(*surface->format) ||
      SDL_MUSTLOCK(surface))
    return false;
  auto black_row = [&](int y) {
    const uint32_t* row = &shown_image_.argb[static_cast<size_t>(y) * width];
    return std::all_of(row, row + width, [](uint32_t pixel) { return pixel == kBlackArgb; });
  };
  int first = 0, end = height;
  while (first < end && black_row(first)) ++first;
  while (end > first && black_row(end - 1)) --end;
  if (first == end) return true;  // all black: the window shows it already
  send_part(window, surface, place,
            scale(placement, Rect{0, first, width, end - first}, surface_canvas(surface, place)));
  return true;
}

bool WindowPicture::fit_picture(Rect place) {
  // place_ is still the previous call's here, since show() stores the new one only after draw().
  if (picture_surface_ && place.w == place_.w && place.h == place_.h) return true;
  // The surface only points into picture_'s memory, which assign() may move, so it goes first.
  picture_surface_.reset();
  picture_.assign(static_cast<size_t>(place.w) * place.h, 0);
  // XRGB: the copy to the window is a copy, never a blend.
  picture_surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(
      picture_.data(), place.w, place.h, 32, place.w * static_cast<int>(sizeof(uint32_t)),
      SDL_PIXELFORMAT_RGB888));
  return picture_surface_ != nullptr;
}

}  // namespace vx::window
