// The headless key scripts: any bytes decode into keys and pointer events without reading past
// their end, every event takes what it says, and a pointer event written back out decodes to
// itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "services/hosts/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> rest(data, size);
  while (std::optional<vx::ScriptEvent> decoded = vx::decode_script_event(rest)) {
    if (decoded->length == 0 || decoded->length > rest.size()) std::abort();
    if (const vx::Pointer* pointer = std::get_if<vx::Pointer>(&decoded->event)) {
      if (pointer->x < 0 || pointer->x > 0xFFFF || pointer->y < 0 || pointer->y > 0xFFFF)
        std::abort();
      const std::string again = vx::pointer_script(*pointer);
      const auto* bytes = reinterpret_cast<const uint8_t*>(again.data());
      std::optional<vx::ScriptEvent> round = vx::decode_script_event({bytes, again.size()});
      if (!round || round->length != again.size() || !(round->event == decoded->event))
        std::abort();
    }
    rest = rest.subspan(decoded->length);
  }
  // What is left is the start of an event: at most a pointer event less its last byte.
  if (rest.size() >= vx::kPointerScriptLength) std::abort();
  return 0;
}
