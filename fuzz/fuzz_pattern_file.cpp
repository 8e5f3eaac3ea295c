// The pattern-file reader. The first byte chooses the case:
// - even: the rest is a tile, written by the editors' writer as TILE16 or TILE4 saves it (or as
//   it might be pasted into a program), which must read back as the same bytes, and as nothing
//   but the pattern's lines exactly when it was written as saved;
// - odd: the rest is arbitrary file bytes, which must give a tile that fits the shape or an
//   error, never both, and never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/pattern_file.h"
#include "editor/pattern_lines.h"

namespace {

constexpr editor::TileShape kShapes[] = {{4, 16, 8}, {4, 14, 7}, {1, 10, 1}, {1, 16, 2}};

// How the pattern is written: as saved, or one of the ways a user might have it in a program.
enum class Writing { saved, line_numbers, lower_case, other_variable, hexadecimal, count };

// The editors' own writer for every form it has; lower case only here, as a user might type it.
std::string write_pattern(std::string_view tile, size_t bytes_per_line, Writing writing,
                          std::string_view line_end) {
  editor::PatternCodeOptions options;
  if (writing == Writing::other_variable) options.variable = "Wall.2$";
  if (writing == Writing::line_numbers) options.numbers = editor::LineNumbers{10, 10};
  options.hexadecimal = writing == Writing::hexadecimal;
  std::string text;
  for (std::string line : editor::write_pattern_lines(tile, bytes_per_line, options)) {
    if (writing == Writing::lower_case)
      for (char& c : line)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    text += line;
    text += line_end;
  }
  return text;
}

void round_trip(const uint8_t* data, size_t size, uint8_t choice) {
  const editor::TileShape& shape = kShapes[(choice >> 1) % 4];
  const size_t per_row = static_cast<size_t>(shape.bytes_per_row);
  const size_t rows = size / per_row;
  if (rows < 1 || rows > static_cast<size_t>(shape.most_rows)) return;
  const std::string tile(reinterpret_cast<const char*>(data), rows * per_row);
  const auto writing = static_cast<Writing>((choice >> 3) % static_cast<int>(Writing::count));
  const std::string_view line_end = (choice & 0x40) ? "\n" : "\r\n";
  // TILE16 writes a row a line; TILE4 its whole tile on one line.
  const std::string text = write_pattern(tile, per_row == 4 ? 4 : tile.size(), writing, line_end);
  const auto read = editor::read_pattern_file(text, shape);
  if (!read || read.value().tile != tile) std::abort();
  if (read.value().only_pattern != (writing == Writing::saved)) std::abort();
}

void arbitrary(const uint8_t* data, size_t size, uint8_t choice) {
  const editor::TileShape& shape = kShapes[(choice >> 1) % 4];
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = editor::read_pattern_file(text, shape);
  if (read) {
    const std::string& tile = read.value().tile;
    const size_t per_row = static_cast<size_t>(shape.bytes_per_row);
    if (tile.empty() || tile.size() % per_row != 0 ||
        tile.size() / per_row > static_cast<size_t>(shape.most_rows))
      std::abort();
  } else if (read.error().empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1)
    arbitrary(data + 1, size - 1, data[0]);
  else
    round_trip(data + 1, size - 1, data[0]);
  return 0;
}
