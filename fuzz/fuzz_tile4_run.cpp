// Whole runs of TILE4 on arbitrary key streams, pointer events among them (byte 0, 255,
// then five bytes; the seeds hold strokes on the grid and clicks beside it): every run
// must end, at the end of input at the latest, with no crash and no sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/machine.h"
#include "tests/support/scripted_host.h"
#include "tile4/tile4.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static constexpr const char* kArguments[] = {"", "1", "2", "0", "1.5", "X"};
  // Keys never make a path leave the fuzzer's working folder.
  std::string keys(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (char& c : keys)
    if (c == '/') c = '_';
  vx::testing::ScriptedHost host(keys);
  double now = 0;
  vx::Machine m(host, "TILE4", kArguments[data[0] % 6], [&now] { return now += 0.1; });
  try {
    m.run([](vx::Machine& machine) {
      tile4::Tile4 editor(machine);
      editor.run();
    });
  } catch (const vx::InputEnded&) {
  }
  return 0;
}
