#include "services/hosts/headless/key_script.h"

namespace vx {

std::optional<ScriptEvent> decode_script_event(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  if (bytes[0] != 0) return ScriptEvent{Key{bytes[0], 0}, 1};
  // A lone zero byte is an event only begun: nullopt asks the caller for more bytes.
  if (bytes.size() < 2) return std::nullopt;
  if (bytes[1] != kPointerMark) return ScriptEvent{Key{0, bytes[1]}, 2};
  if (bytes.size() < kPointerScriptLength) return std::nullopt;
  // Bytes 64 and 1 give 64 + 256 = 320.
  const Pointer pointer{bytes[2] | bytes[3] << 8, bytes[4] | bytes[5] << 8, bytes[6]};
  return ScriptEvent{pointer, kPointerScriptLength};
}

std::string pointer_script(const Pointer& pointer) {
  const auto byte = [](int value) { return static_cast<char>(value & 0xFF); };
  return {'\0',
          static_cast<char>(kPointerMark),
          byte(pointer.x),
          byte(pointer.x >> 8),
          byte(pointer.y),
          byte(pointer.y >> 8),
          static_cast<char>(pointer.buttons)};
}

}  // namespace vx
