#include "editor/pattern_picture.h"

#include <cmath>

#include "services/graphics/colours.h"
#include "services/graphics/modes.h"

namespace editor {

PixelBlock pixel_block(const PictureRequest& request) {
  if (!request.aspect) return {request.scale, request.scale};
  const vx::gfx::ModeInfo& mode = *vx::gfx::find_mode(request.mode);
  // A pixel of a 4:3 picture W x H pixels is (4 / W) wide and (3 / H) high.
  const double height_per_width = (3.0 * mode.width_px) / (4.0 * mode.height_px);
  if (height_per_width >= 1)
    return {request.scale, static_cast<int>(std::lround(request.scale * height_per_width))};
  return {static_cast<int>(std::lround(request.scale / height_per_width)), request.scale};
}

std::optional<Picture> pattern_picture(const PatternGrid& grid, const PictureRequest& request) {
  const PixelBlock block = pixel_block(request);
  const long width = static_cast<long>(grid.columns()) * request.tiles_across * block.across;
  const long height = static_cast<long>(grid.rows()) * request.tiles_down * block.down;
  if (width < 1 || height < 1 || width > kLargestPictureSide || height > kLargestPictureSide)
    return std::nullopt;
  // The colours the mode shows after the switch the editors make: in mode 1 the palette they
  // choose, on a black background.
  const std::array<vx::Rgb, 16> colours =
      vx::gfx::colours_after_switch(request.mode, request.palette);
  Picture picture{static_cast<int>(width), static_cast<int>(height), {}};
  picture.rgb.reserve(static_cast<size_t>(width * height * 3));
  for (long y = 0; y < height; ++y) {
    const int row = static_cast<int>(y / block.down % grid.rows());
    for (long x = 0; x < width; ++x) {
      const vx::Rgb& rgb = colours[grid.at(static_cast<int>(x / block.across % grid.columns()), row) & 15];
      picture.rgb.insert(picture.rgb.end(), {rgb.r, rgb.g, rgb.b});
    }
  }
  return picture;
}

}  // namespace editor
