#include "services/png_encoder.h"

#include <dlfcn.h>
#include <png.h>

namespace vx {
namespace {

#define VX_TEXT(x) #x
#define VX_NUMBER(x) VX_TEXT(x)
// The library of the version the program was built against: libpng16.so.16.
constexpr const char* kLibpng =
    "libpng" VX_NUMBER(PNG_LIBPNG_VER_SONUM) ".so." VX_NUMBER(PNG_LIBPNG_VER_SONUM);

// libpng for as long as it lives, with the two calls of its simplified writer that a snapshot
// needs.
class Libpng {
 public:
  Libpng() : handle_(dlopen(kLibpng, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) return;
    write_to_memory = reinterpret_cast<decltype(write_to_memory)>(
        dlsym(handle_, "png_image_write_to_memory"));
    free_image = reinterpret_cast<decltype(free_image)>(dlsym(handle_, "png_image_free"));
  }
  ~Libpng() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  Libpng(const Libpng&) = delete;
  Libpng& operator=(const Libpng&) = delete;

  bool loaded() const { return write_to_memory != nullptr && free_image != nullptr; }

  decltype(&png_image_write_to_memory) write_to_memory = nullptr;
  decltype(&png_image_free) free_image = nullptr;

 private:
  void* handle_;
};

}  // namespace

std::optional<std::vector<uint8_t>> encode_png_rgb(std::span<const uint8_t> rgb, int width_px,
                                                   int height_px) {
  const Libpng lib;
  if (!lib.loaded()) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_px);
  png.height = static_cast<png_uint_32>(height_px);
  png.format = PNG_FORMAT_RGB;
  // The size first (no buffer), then the file itself.
  png_alloc_size_t size = 0;
  if (!lib.write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    lib.free_image(&png);
    return std::nullopt;
  }
  std::vector<uint8_t> encoded(size);
  const bool ok = lib.write_to_memory(&png, encoded.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
  lib.free_image(&png);
  if (!ok) return std::nullopt;
  encoded.resize(size);
  return encoded;
}

}  // namespace vx
