// The key scripts that the headless host reads from standard input: each byte is a key, a byte
// 0 and the byte after it are one extended key, as DOS reads redirected input; and a byte 0
// followed by 255, a scan code that no PC keyboard sends, introduces a pointer event: x and y
// in the frame's pixels, each two bytes with the low byte first, then one byte of the buttons
// held down (1 the left button, 2 the right one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "services/host.h"

namespace vx {

inline constexpr uint8_t kPointerMark = 255;
inline constexpr size_t kPointerScriptLength = 7;

struct ScriptEvent {
  Event event;
  size_t length = 0;  // bytes of the script it took
};

// The event at the start of bytes; nullopt while bytes end before it does (or are empty).
std::optional<ScriptEvent> decode_script_event(std::span<const uint8_t> bytes);

// The script bytes of a pointer event, for tests and scripts that write one.
std::string pointer_script(const Pointer& pointer);

}  // namespace vx
