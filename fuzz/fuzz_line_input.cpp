// input_integer and input_text on arbitrary key streams: extended keys, Ctrl+C, endless entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/machine.h"
#include "tests/support/scripted_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  vx::testing::ScriptedHost host(
      std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  vx::Machine m(host, "FUZZ", "", [] { return 0.0; });
  int top = 1 + data[0] % 25;
  // From top to row 25: with top 20, data[1] % 6 adds 0 to 5.
  int bottom = top + data[1] % (26 - top);
  try {
    m.run([&](vx::Machine& mm) {
      mm.set_text_window(top, bottom);
      mm.move_cursor(bottom, 1 + data[1] % 80);
      // No exit of its own: an exception has to end it, such as InputEnded once the keys run out.
      for (;;) {
        // The top bit of the first byte picks numbers or text for the whole run.
        if (data[0] & 0x80) {
          int16_t value = mm.input_integer();
          (void)value;
        } else if (mm.input_text().size() > 255) {
          std::abort();  // entries are bounded
        }
        if (mm.cursor_row() < top || mm.cursor_row() > bottom) std::abort();
      }
    });
  } catch (const vx::InputEnded&) {
  }
  return 0;
}
