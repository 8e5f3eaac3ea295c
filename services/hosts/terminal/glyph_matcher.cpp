#include "services/hosts/terminal/glyph_matcher.h"

#include <algorithm>

#include "services/fonts/fonts.h"

namespace vx::term {
namespace {

bool uniform(std::span<const uint8_t> rows) {
  return std::all_of(rows.begin(), rows.end(), [](uint8_t r) { return r == 0; }) ||
         std::all_of(rows.begin(), rows.end(), [](uint8_t r) { return r == 0xFF; });
}

}  // namespace

GlyphMatcher::GlyphMatcher(int cell_height) : cell_height_(cell_height) {
  // Where two characters share a shape, the printable ASCII one is the one meant.
  auto add = [&](int first, int last) {
    for (int ch = first; ch <= last; ++ch) {
      std::span<const uint8_t> rows = fonts::glyph(cell_height, static_cast<uint8_t>(ch));
      if (uniform(rows)) continue;
      // emplace keeps the entry already there, so the order of the add calls below decides which
      // character wins a shared shape.
      by_shape_.emplace(std::string(rows.begin(), rows.end()), static_cast<uint8_t>(ch));
    }
  };
  add(33, 126);
  add(128, 254);
  add(1, 31);
}

std::optional<uint8_t> GlyphMatcher::match(std::span<const uint8_t> rows) const {
  // A span of another height is refused before the lookup.
  if (static_cast<int>(rows.size()) != cell_height_ || uniform(rows)) return std::nullopt;
  auto found = by_shape_.find(std::string(rows.begin(), rows.end()));
  if (found == by_shape_.end()) return std::nullopt;
  return found->second;
}

}  // namespace vx::term
