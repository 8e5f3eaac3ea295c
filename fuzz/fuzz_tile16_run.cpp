// Whole runs of TILE16 on arbitrary key streams, pointer events among them (byte 0, 255,
// then five bytes; the seeds hold strokes on the grid and clicks on the legend): every run
// must end, at the end of input at the latest, with no crash and no sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/machine.h"
#include "tests/support/scripted_host.h"
#include "tile16/tile16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static constexpr const char* kArguments[] = {"", "7", "8", "9", "10", "11", "12", "X"};
  // Keys never make a path leave the fuzzer's working folder.
  std::string keys(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (char& c : keys)
    if (c == '/') c = '_';
  vx::testing::ScriptedHost host(keys);
  double now = 0;
  vx::Machine m(host, "TILE16", kArguments[data[0] % 8], [&now] { return now += 0.1; });
  try {
    m.run([](vx::Machine& machine) {
      tile16::Tile16 editor(machine);
      editor.run();
    });
  } catch (const vx::InputEnded&) {
  }
  return 0;
}
