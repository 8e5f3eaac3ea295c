// Whole runs of TILE16 and TILE4 that open a pattern file, then take arbitrary keys: every run
// must end, at the end of input at the latest, with no crash and no sanitizer report. The first
// byte chooses the editor and mode; the second how long the file is and whether its bytes are
// a tile, written as the editors save it, or the file's own text; the rest are the keys.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "services/machine.h"
#include "tests/support/scripted_host.h"
#include "tile16/tile16.h"
#include "tile4/tile4.h"

namespace {

struct Start {
  bool tile16;
  const char* mode;
};
constexpr Start kStarts[] = {{true, "7"},  {true, "8"},  {true, "9"}, {true, "11"},
                             {true, "12"}, {false, "1"}, {false, "2"}};

std::string saved_lines(std::string_view tile, size_t terms_per_line) {
  std::string text;
  for (size_t i = 0; i < tile.size(); ++i) {
    if (i % terms_per_line == 0)
      text += i == 0 ? "PATTERN$ = " : "\r\nPATTERN$ = PATTERN$ + ";
    else
      text += " + ";
    text += "CHR$(" + std::to_string(static_cast<unsigned char>(tile[i])) + ")";
  }
  return text + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const Start& start = kStarts[data[0] % 7];
  const size_t length = std::min<size_t>(data[1] & 0x7F, size - 2);
  const std::string_view content(reinterpret_cast<const char*>(data) + 2, length);
  const std::string text = (data[1] & 0x80)
                               ? saved_lines(content, start.tile16 ? 4 : content.size() + 1)
                               : std::string(content);
  // The fuzzer runs in a folder of its own.
  if (std::FILE* file = std::fopen("opened.bas", "wb")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  std::string keys(reinterpret_cast<const char*>(data) + 2 + length, size - 2 - length);
  // Keys never make a path leave the fuzzer's working folder.
  for (char& c : keys)
    if (c == '/') c = '_';
  vx::testing::ScriptedHost host(keys);
  double now = 0;
  vx::Machine m(host, start.tile16 ? "TILE16" : "TILE4", std::string(start.mode) + " OPENED.BAS",
                [&now] { return now += 0.1; });
  try {
    m.run([&](vx::Machine& machine) {
      if (start.tile16) {
        tile16::Tile16 editor(machine, "opened.bas");
        editor.run();
      } else {
        tile4::Tile4 editor(machine, "opened.bas");
        editor.run();
      }
    });
  } catch (const vx::InputEnded&) {
  }
  return 0;
}
