// The text output rules on arbitrary byte streams with control characters, in arbitrary windows,
// in text mode and in a graphics mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/machine.h"
#include "tests/support/scripted_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  vx::testing::ScriptedHost host;
  vx::Machine m(host, "FUZZ", "");
  constexpr int kModes[] = {0, 1, 2, 7, 8, 9};
  int mode = kModes[data[2] % 6];
  m.set_screen_mode(mode);
  if (data[2] & 0x80) m.set_text_width(40);
  int top = 1 + data[0] % 25;
  int bottom = top + data[1] % (26 - top);
  m.set_text_window(top, bottom);
  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  // Split the stream into items at byte 0xFF, alternating put_text and put_line.
  bool line = false;
  while (!rest.empty()) {
    size_t cut = rest.find('\xFF');
    std::string_view item = rest.substr(0, cut);
    if (line)
      m.put_line(item);
    else
      m.put_text(item);
    line = !line;
    if (m.cursor_row() < 1 || m.cursor_row() > 25) std::abort();
    if (m.cursor_column() < 1 || m.cursor_column() > m.screen().columns) std::abort();
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
  }
  return 0;
}
