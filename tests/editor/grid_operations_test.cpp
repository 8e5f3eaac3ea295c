// The workshop's operations on small grids written as rows of hexadecimal digits, one digit a
// cell; and the undo history over them.
#include "editor/grid_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/grid_history.h"

namespace editor {
namespace {

PatternGrid grid_of(const std::vector<std::string>& rows) {
  PatternGrid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int row = 0; row < grid.rows(); ++row)
    for (int column = 0; column < grid.columns(); ++column)
      grid.set(column, row, std::stoi(std::string(1, rows[row][column]), nullptr, 16));
  return grid;
}

std::vector<std::string> rows_of(const PatternGrid& grid) {
  std::vector<std::string> rows;
  for (int row = 0; row < grid.rows(); ++row) {
    std::string text;
    for (int column = 0; column < grid.columns(); ++column)
      text += "0123456789ABCDEF"[grid.at(column, row)];
    rows.push_back(text);
  }
  return rows;
}

using Operation = std::function<PatternGrid(const PatternGrid&)>;

PatternGrid rotated(const PatternGrid& grid) {
  return rotated_clockwise(grid).value();
}

TEST(GridOperations, EachOperationOnSmallGrids) {
  struct Case {
    const char* name;
    Operation operation;
    std::vector<std::string> before, after;
  };
  const std::vector<Case> cases = {
      {"roll left", [](auto& g) { return rolled(g, RollDirection::left); },
       {"1230", "4567"}, {"2301", "5674"}},
      {"roll right", [](auto& g) { return rolled(g, RollDirection::right); },
       {"1230", "4567"}, {"0123", "7456"}},
      {"roll up", [](auto& g) { return rolled(g, RollDirection::up); },
       {"12", "34", "56"}, {"34", "56", "12"}},
      {"roll down", [](auto& g) { return rolled(g, RollDirection::down); },
       {"12", "34", "56"}, {"56", "12", "34"}},
      {"roll one row down", [](auto& g) { return rolled(g, RollDirection::down); },
       {"1234"}, {"1234"}},
      {"flip left-right", flipped_left_right, {"1230", "4567"}, {"0321", "7654"}},
      {"flip top-bottom", flipped_top_bottom, {"12", "34", "56"}, {"56", "34", "12"}},
      {"rotate", rotated, {"1234", "5678", "9ABC", "DEF0"},
       {"D951", "EA62", "FB73", "0C84"}},
      {"rotate two", rotated, {"12", "34"}, {"31", "42"}},
      {"invert 16 colours", [](auto& g) { return inverted(g, 15); }, {"0F7", "18E"},
       {"F08", "E71"}},
      {"invert 4 colours", [](auto& g) { return inverted(g, 3); }, {"0123"}, {"3210"}},
      {"invert 2 colours", [](auto& g) { return inverted(g, 1); }, {"0110"}, {"1001"}},
      {"fill", [](auto& g) { return filled(g, 9); }, {"0123", "4567"}, {"9999", "9999"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows_of(c.operation(grid_of(c.before))), c.after) << c.name;
}

TEST(GridOperations, OperationsThatUndoEachOther) {
  const PatternGrid square = grid_of({"1234", "5678", "9ABC", "DEF0"});
  const PatternGrid oblong = grid_of({"12345678", "9ABCDEF0", "11223344"});
  const auto roll = [](RollDirection d) {
    return [d](const PatternGrid& g) { return rolled(g, d); };
  };
  struct Case {
    const char* name;
    Operation forth, back;
  };
  const std::vector<Case> cases = {
      {"left then right", roll(RollDirection::left), roll(RollDirection::right)},
      {"right then left", roll(RollDirection::right), roll(RollDirection::left)},
      {"up then down", roll(RollDirection::up), roll(RollDirection::down)},
      {"down then up", roll(RollDirection::down), roll(RollDirection::up)},
      {"flip twice", flipped_left_right, flipped_left_right},
      {"flip over twice", flipped_top_bottom, flipped_top_bottom},
      {"invert twice", [](auto& g) { return inverted(g, 15); },
       [](auto& g) { return inverted(g, 15); }},
  };
  for (const PatternGrid& grid : {square, oblong})
    for (const Case& c : cases) {
      const PatternGrid once = c.forth(grid);
      EXPECT_NE(once, grid) << c.name;
      EXPECT_EQ(c.back(once), grid) << c.name;
    }

  // Rolling a grid as many times as it is wide (or high) brings it back, and not before.
  for (const PatternGrid& grid : {square, oblong})
    for (RollDirection d : {RollDirection::right, RollDirection::down}) {
      const int times = d == RollDirection::right ? grid.columns() : grid.rows();
      PatternGrid result = grid;
      for (int i = 1; i <= times; ++i) {
        result = rolled(result, d);
        EXPECT_EQ(result == grid, i == times) << i << " rolls";
      }
    }

  PatternGrid turned = square;
  for (int i = 1; i <= 4; ++i) {
    turned = rotated(turned);
    EXPECT_EQ(turned == square, i == 4) << "rotation " << i;
  }
}

TEST(GridOperations, ChangedCellsRowAfterRow) {
  EXPECT_EQ(changed_cells(grid_of({"1234", "5678"}), grid_of({"1034", "5670"})),
            (std::vector<Cell>{{1, 0}, {3, 1}}));
  EXPECT_TRUE(changed_cells(grid_of({"12"}), grid_of({"12"})).empty());
}

TEST(GridOperations, OnlyASquareGridRotates) {
  EXPECT_EQ(rotated_clockwise(grid_of({"12345678", "12345678"})), std::nullopt);
  EXPECT_EQ(rotated_clockwise(grid_of({"1234", "1234", "1234"})), std::nullopt);
  EXPECT_NE(rotated_clockwise(PatternGrid(8, 8)), std::nullopt);
}

TEST(GridOperations, MirrorModesStepAndPaintTheirImages) {
  EXPECT_EQ(next_mirror(Mirror::off), Mirror::left_right);
  EXPECT_EQ(next_mirror(Mirror::left_right), Mirror::top_bottom);
  EXPECT_EQ(next_mirror(Mirror::top_bottom), Mirror::both);
  EXPECT_EQ(next_mirror(Mirror::both), Mirror::off);
  EXPECT_TRUE(mirror_label(Mirror::off).empty());
  for (Mirror m : {Mirror::left_right, Mirror::top_bottom, Mirror::both})
    EXPECT_FALSE(mirror_label(m).empty());

  const PatternGrid grid(8, 3);
  struct Case {
    Mirror mirror;
    Cell cell;
    std::vector<Cell> cells;
  };
  const std::vector<Case> cases = {
      {Mirror::off, {1, 0}, {{1, 0}}},
      {Mirror::left_right, {1, 0}, {{1, 0}, {6, 0}}},
      {Mirror::top_bottom, {1, 0}, {{1, 0}, {1, 2}}},
      {Mirror::both, {1, 0}, {{1, 0}, {6, 0}, {1, 2}, {6, 2}}},
      // The middle row of three is its own image.
      {Mirror::top_bottom, {5, 1}, {{5, 1}}},
      {Mirror::both, {5, 1}, {{5, 1}, {2, 1}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mirrored_cells(grid, c.cell, c.mirror), c.cells)
        << static_cast<int>(c.mirror) << " at " << c.cell.column << "," << c.cell.row;
}

TEST(GridHistory, UndoRedoAndWhatDropsThem) {
  const PatternGrid a = grid_of({"00"}), b = grid_of({"10"}), c = grid_of({"11"}),
                    d = grid_of({"01"});
  GridHistory history;
  EXPECT_EQ(history.undo(a), std::nullopt);
  EXPECT_EQ(history.redo(a), std::nullopt);
  history.record(a, a);  // no change, no step
  EXPECT_FALSE(history.can_undo());

  history.record(a, b);
  history.record(b, c);
  EXPECT_EQ(history.undo(c), b);
  EXPECT_EQ(history.undo(b), a);
  EXPECT_EQ(history.undo(a), std::nullopt);
  EXPECT_EQ(history.redo(a), b);
  EXPECT_EQ(history.redo(b), c);
  EXPECT_EQ(history.redo(c), std::nullopt);

  // A new change after an undo: the step undone cannot come back.
  EXPECT_EQ(history.undo(c), b);
  history.record(b, d);
  EXPECT_FALSE(history.can_redo());
  EXPECT_EQ(history.undo(d), b);
  EXPECT_EQ(history.undo(b), a);
}

TEST(GridHistory, KeepsTheLastStepsOnly) {
  // Grids numbered by their two cells, so that every one differs from the one before.
  const auto numbered = [](int n) {
    PatternGrid grid(2, 1);
    grid.set(0, 0, n % 256);
    grid.set(1, 0, n / 256);
    return grid;
  };
  GridHistory history;
  const int changes = static_cast<int>(GridHistory::kSteps) + 10;
  for (int i = 0; i < changes; ++i) history.record(numbered(i), numbered(i + 1));
  PatternGrid now = numbered(changes);
  for (int i = changes - 1; i >= changes - static_cast<int>(GridHistory::kSteps); --i) {
    std::optional<PatternGrid> before = history.undo(now);
    ASSERT_EQ(before, numbered(i));
    now = *before;
  }
  EXPECT_EQ(history.undo(now), std::nullopt);
}

}  // namespace
}  // namespace editor
