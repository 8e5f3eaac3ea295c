#include "editor/workshop_keys.h"

#include <array>

#include "editor/grid_operations.h"

namespace editor {
namespace {

struct KeyOperation {
  std::string_view key;
  WorkshopKey operation;
};

using namespace std::string_view_literals;

constexpr std::array<KeyOperation, 15> kKeys = {{
    {"\x08"sv, WorkshopKey::undo},
    {"\x1A"sv, WorkshopKey::undo},
    {"\x19"sv, WorkshopKey::redo},
    {"\0\x73"sv, WorkshopKey::roll_left},
    {"\0\x74"sv, WorkshopKey::roll_right},
    {"\0\x8D"sv, WorkshopKey::roll_up},
    {"\0\x91"sv, WorkshopKey::roll_down},
    {"\0\x3B"sv, WorkshopKey::help},
    {"\0\x3C"sv, WorkshopKey::flip_left_right},
    {"\0\x3D"sv, WorkshopKey::flip_top_bottom},
    {"\0\x3E"sv, WorkshopKey::rotate},
    {"\0\x3F"sv, WorkshopKey::invert},
    {"\0\x40"sv, WorkshopKey::mirror},
    {"\0\x41"sv, WorkshopKey::fill},
    {"\0\x42"sv, WorkshopKey::pick},
}};

}  // namespace

WorkshopKey workshop_key(std::string_view key) {
  for (const KeyOperation& entry : kKeys)
    if (entry.key == key) return entry.operation;
  return WorkshopKey::none;
}

bool is_transform(WorkshopKey key) {
  switch (key) {
    case WorkshopKey::roll_left:
    case WorkshopKey::roll_right:
    case WorkshopKey::roll_up:
    case WorkshopKey::roll_down:
    case WorkshopKey::flip_left_right:
    case WorkshopKey::flip_top_bottom:
    case WorkshopKey::rotate:
    case WorkshopKey::invert:
      return true;
    default:
      return false;
  }
}

std::optional<PatternGrid> transformed(const PatternGrid& grid, WorkshopKey key, int highest) {
  switch (key) {
    case WorkshopKey::roll_left: return rolled(grid, RollDirection::left);
    case WorkshopKey::roll_right: return rolled(grid, RollDirection::right);
    case WorkshopKey::roll_up: return rolled(grid, RollDirection::up);
    case WorkshopKey::roll_down: return rolled(grid, RollDirection::down);
    case WorkshopKey::flip_left_right: return flipped_left_right(grid);
    case WorkshopKey::flip_top_bottom: return flipped_top_bottom(grid);
    case WorkshopKey::rotate: return rotated_clockwise(grid);
    case WorkshopKey::invert: return inverted(grid, highest);
    default: return std::nullopt;
  }
}

}  // namespace editor
