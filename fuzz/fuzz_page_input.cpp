// The browser host's decoders on arbitrary input: the first byte is a key event's modifiers,
// the rest its key value, as the page hands them over; the same bytes then go to the pager's
// console on the page.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "askdoc/page_console.h"
#include "services/hosts/browser/page_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view key(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::optional<vx::Key> pc =
      vx::browser::pc_key(key, vx::browser::modifiers_from_bits(data[0]));
  if (pc && pc->ch == 0 && pc->scan == 0) __builtin_trap();  // an extended key has a scan code
  askdoc::PageConsole console(nullptr);
  console.write(std::span(data, size));
  const vx::Frame& frame = console.frame();
  if (frame.cursor_row < 1 || frame.cursor_row > 25 || frame.cursor_column < 1 ||
      frame.cursor_column > 80 || frame.cells.size() != 80 * 25)
    __builtin_trap();
  return 0;
}
