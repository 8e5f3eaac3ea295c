#include "services/hosts/terminal/kitty_commands.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace vx::term {
namespace {

// The protocol takes at most 4096 bytes of base64 in one command; longer data goes in chunks.
constexpr size_t kChunk = 4096;

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
    if (n > 1) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    for (size_t k = 0; k < 4; ++k) text += k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

// Empty when zlib fails (out of memory).
std::vector<uint8_t> deflated(std::span<const uint8_t> bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  // The pictures are large areas of few colours: the fastest level already takes them to a
  // small fraction, at a fraction of the default level's time.
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_SPEED) !=
      Z_OK)
    return {};
  out.resize(size);
  return out;
}

void append_place_keys(std::string& out, const KittyPlace& place) {
  out += ",p=1,c=" + std::to_string(place.columns) + ",r=" + std::to_string(place.rows) +
         ",z=" + std::to_string(place.z) + ",C=1,q=2";
}

}  // namespace

void append_kitty_transmit(std::string& out, uint32_t id, std::span<const uint8_t> rgb,
                           int width_px, int height_px, const KittyPlace& place) {
  const std::vector<uint8_t> data = deflated(rgb);
  // Should zlib fail, the pixels go as they are.
  const std::string payload = base64(data.empty() ? rgb : std::span<const uint8_t>(data));
  out += data.empty() ? "\033_Ga=T,f=24,s=" : "\033_Ga=T,f=24,o=z,s=";
  out += std::to_string(width_px) + ",v=" + std::to_string(height_px) + ",i=" + std::to_string(id);
  append_place_keys(out, place);
  for (size_t at = 0; at < payload.size(); at += kChunk) {
    if (at > 0) out += "\033_G";
    const bool more = at + kChunk < payload.size();
    out += at > 0 ? "m=" : ",m=";
    out += more ? '1' : '0';
    out += ';';
    out.append(payload, at, kChunk);
    out += "\033\\";
  }
}

void append_kitty_put(std::string& out, uint32_t id, const KittyPlace& place) {
  out += "\033_Ga=p,i=" + std::to_string(id);
  append_place_keys(out, place);
  out += "\033\\";
}

void append_kitty_unplace(std::string& out, uint32_t id) {
  out += "\033_Ga=d,d=i,i=" + std::to_string(id) + ",p=1,q=2\033\\";
}

void append_kitty_free(std::string& out, uint32_t id) {
  out += "\033_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\033\\";
}

void append_kitty_clear_screen(std::string& out) {
  out += "\033_Ga=d,d=A,q=2\033\\";
}

}  // namespace vx::term
