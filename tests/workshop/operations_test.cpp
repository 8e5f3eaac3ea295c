// The workshop's operations in whole runs of both editors on the scripted host: a pattern
// painted with the keys, the operations' keys, and the code that the code screen shows
// afterwards, with the beeps the run gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/hosts/headless/key_script.h"
#include "tests/support/scripted_host.h"
#include "tile16/tile16.h"
#include "tile4/tile4.h"

namespace {

using Rows = std::vector<std::string>;  // a grid: one hex digit a cell, rows from the top

std::string ext(int scan) {
  return {'\0', static_cast<char>(scan)};
}
const std::string kEnter = "\r", kEsc = "\x1b", kSpace = " ";
const std::string kRight = ext(77), kDown = ext(80), kLeft = ext(75), kUp = ext(72);
const std::string kUndo = "\x08", kCtrlZ = "\x1a", kRedo = "\x19";
const std::string kRollLeft = ext(0x73), kRollRight = ext(0x74), kRollUp = ext(0x8D),
                  kRollDown = ext(0x91);
const std::string kF2 = ext(60), kF3 = ext(61), kF4 = ext(62), kF5 = ext(63), kF6 = ext(64),
                  kF7 = ext(65), kF8 = ext(66);

int digit(char c) {
  return std::stoi(std::string(1, c), nullptr, 16);
}

std::string repeated(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// The editors as the tests start them.
struct Editor {
  const char* program;  // "TILE16" or "TILE4"
  const char* argument;
  int mode;
  int columns;
  int rows;
};

// The answers that lead from the start to the editor screen.
std::string prompt_keys(const Editor& e) {
  std::string keys = std::to_string(e.rows) + kEnter;
  if (std::string(e.program) == "TILE4" && e.mode == 1) keys += "0" + kEnter;
  return keys;
}

// Keys that give a fresh editor's grid these colours, cell after cell from the top left, and
// bring the cursor back to the top-left cell: TILE16 types each cell's colour key, TILE4
// presses Space until the cycle gives each cell its colour.
std::string paint_keys(const Editor& e, const Rows& rows) {
  std::string keys;
  if (std::string(e.program) == "TILE16") {
    static const std::string kKeys = "blgcrmywBLGCRMYW";
    for (const std::string& row : rows) {
      for (char c : row) keys += std::string(1, kKeys[digit(c)]) + kRight;
      keys += kDown;
    }
    return keys;
  }
  const int initial = e.mode == 1 ? 3 : 1;
  const auto next = [&](int colour) { return e.mode == 1 ? (colour + 3) % 4 : 1 - colour; };
  int current = initial;
  for (const std::string& row : rows) {
    for (char c : row) {
      int colour = initial;
      while (colour != digit(c)) {
        current = next(current);
        colour = current;
        keys += kSpace;
      }
      keys += kRight;
    }
    keys += kDown;
  }
  return keys;
}

// The tile bytes of a grid: TILE16's four planes a row, TILE4's packed cells.
std::vector<int> tile_of(const Editor& e, const Rows& rows) {
  std::vector<int> bytes;
  for (const std::string& row : rows) {
    if (std::string(e.program) == "TILE16") {
      for (int plane = 0; plane < 4; ++plane) {
        int byte = 0;
        for (char c : row) byte = byte * 2 + ((digit(c) >> plane) & 1);
        bytes.push_back(byte);
      }
    } else {
      int byte = 0;
      for (char c : row) byte = byte * (e.mode == 1 ? 4 : 2) + digit(c);
      bytes.push_back(byte);
    }
  }
  return bytes;
}

// The CHR$ terms of the code screen, in order.
std::vector<int> shown_code(const vx::Machine& m) {
  std::string text;
  for (int r = 1; r <= m.screen().rows; ++r) text += vx::testing::row_text(m, r);
  std::vector<int> bytes;
  for (size_t at = text.find("CHR$("); at != std::string::npos; at = text.find("CHR$(", at + 1))
    bytes.push_back(std::stoi(text.substr(at + 5)));
  return bytes;
}

struct Outcome {
  std::vector<int> code;
  int beeps = 0;
};

Outcome run_editor(const Editor& e, const std::string& keys) {
  const std::string script = prompt_keys(e) + keys + kEsc;
  Outcome outcome;
  if (std::string(e.program) == "TILE16") {
    vx::testing::ScriptedRun<tile16::Tile16> t(e.program, e.argument);
    t.host.add_keys(script);
    t.run();
    outcome = {shown_code(t.machine), t.host.beeps};
  } else {
    vx::testing::ScriptedRun<tile4::Tile4> t(e.program, e.argument);
    t.host.add_keys(script);
    t.run();
    outcome = {shown_code(t.machine), t.host.beeps};
  }
  return outcome;
}

// Pointer events on a cell (row and column from 1) of each editor's grid.
vx::Pointer on_cell(const Editor& e, int row, int column) {
  if (std::string(e.program) == "TILE16")  // mode 8: cells 16 x 8 from (83, 24)
    return {83 + 16 * (column - 1) + 6, 24 + 8 * (row - 1) + 3, 0};
  const int first_x = e.mode == 1 ? 55 : 80, pitch = e.mode == 1 ? 10 : 16;
  return {first_x + pitch * (column - 1) + 4, 24 + 8 * (row - 1) + 3, 0};
}

// A press on the first cell, moves through the others with the button held, the release.
std::string stroke(const Editor& e, const std::vector<std::pair<int, int>>& cells,
                   uint8_t button = vx::kLeftButton) {
  std::string keys;
  for (auto [row, column] : cells) {
    vx::Pointer p = on_cell(e, row, column);
    p.buttons = button;
    keys += vx::pointer_script(p);
  }
  keys += vx::pointer_script(on_cell(e, cells.back().first, cells.back().second));
  return keys;
}

struct Case {
  const char* name;
  Editor editor;
  Rows start;        // painted first (nothing: the fresh grid)
  std::string keys;  // then these
  Rows want;         // the pattern the code must be of
  int beeps = 0;
};

const Editor kTile16{"TILE16", "8", 8, 8, 4};
const Editor kTile16Square{"TILE16", "8", 8, 8, 8};
const Editor kTile4Mode1{"TILE4", "1", 1, 4, 4};
const Editor kTile4Mode1Oblong{"TILE4", "1", 1, 4, 3};
const Editor kTile4Mode2{"TILE4", "2", 2, 8, 3};
const Editor kTile4Mode2Square{"TILE4", "2", 2, 8, 8};

const Rows kStart16 = {"12345678", "9ABCDEF0", "11000000", "000000EE"};
const Rows kSquare16 = {"10000000", "01000000", "00100000", "00010000",
                        "00001000", "00000100", "00000010", "00000003"};
const Rows kStart4 = {"0123", "3210", "0033", "1100"};
const Rows kStart4Oblong = {"0123", "3210", "0033"};
const Rows kStart2 = {"10110000", "01000001", "00000011"};
const Rows kSquare2 = {"10000000", "11000000", "11100000", "11110000",
                       "11111000", "11111100", "11111110", "11111111"};

TEST(Workshop, OperationsGiveTheCodeOfThePatternShown) {
  const std::vector<Case> cases = {
      // Rolls, each way and back again.
      {"roll left", kTile16, kStart16, kRollLeft,
       {"23456781", "ABCDEF09", "10000001", "00000EE0"}},
      {"roll right", kTile16, kStart16, kRollRight,
       {"81234567", "09ABCDEF", "01100000", "E000000E"}},
      {"roll up", kTile16, kStart16, kRollUp, {"9ABCDEF0", "11000000", "000000EE", "12345678"}},
      {"roll down", kTile16, kStart16, kRollDown,
       {"000000EE", "12345678", "9ABCDEF0", "11000000"}},
      {"roll and back", kTile16, kStart16, kRollLeft + kRollRight + kRollUp + kRollDown, kStart16},
      {"mode 1 roll right", kTile4Mode1, kStart4, kRollRight, {"3012", "0321", "3003", "0110"}},
      {"mode 1 roll down", kTile4Mode1, kStart4, kRollDown, {"1100", "0123", "3210", "0033"}},
      {"mode 1 roll and back", kTile4Mode1, kStart4, kRollRight + kRollLeft + kRollDown + kRollUp,
       kStart4},
      {"mode 2 roll left", kTile4Mode2, kStart2, kRollLeft, {"01100001", "10000010", "00000110"}},
      {"mode 2 roll up", kTile4Mode2, kStart2, kRollUp, {"01000001", "00000011", "10110000"}},
      {"mode 2 roll and back", kTile4Mode2, kStart2, kRollLeft + kRollRight + kRollUp + kRollDown,
       kStart2},

      // Flips, once and twice.
      {"flip", kTile16, kStart16, kF2, {"87654321", "0FEDCBA9", "00000011", "EE000000"}},
      {"flip over", kTile16, kStart16, kF3, {"000000EE", "11000000", "9ABCDEF0", "12345678"}},
      {"flip twice", kTile16, kStart16, kF2 + kF2 + kF3 + kF3, kStart16},
      {"mode 1 flip", kTile4Mode1, kStart4, kF2, {"3210", "0123", "3300", "0011"}},
      {"mode 1 flips twice", kTile4Mode1, kStart4, kF2 + kF3 + kF2 + kF3, kStart4},
      {"mode 2 flip over", kTile4Mode2, kStart2, kF3, {"00000011", "01000001", "10110000"}},
      {"mode 2 flip twice", kTile4Mode2, kStart2, kF2 + kF2, kStart2},

      // Quarter turns of square grids; any other beeps and changes nothing.
      {"rotate", kTile16Square, kSquare16, kF4,
       {"00000001", "00000010", "00000100", "00001000",
        "00010000", "00100000", "01000000", "30000000"}},
      {"rotate four times", kTile16Square, kSquare16, repeated(kF4, 4), kSquare16},
      {"rotate refused", kTile16, kStart16, kF4 + kEnter, kStart16, 1},
      {"mode 1 rotate", kTile4Mode1, kStart4, kF4, {"1030", "1021", "0312", "0303"}},
      {"mode 1 rotate four times", kTile4Mode1, kStart4, repeated(kF4, 4), kStart4},
      {"mode 1 rotate refused", kTile4Mode1Oblong, kStart4Oblong, kF4 + kEnter, kStart4Oblong, 1},
      {"mode 2 rotate", kTile4Mode2Square, kSquare2, kF4,
       {"11111111", "11111110", "11111100", "11111000",
        "11110000", "11100000", "11000000", "10000000"}},
      {"mode 2 rotate four times", kTile4Mode2Square, kSquare2, repeated(kF4, 4), kSquare2},
      {"mode 2 rotate refused", kTile4Mode2, kStart2, kF4 + kEnter, kStart2, 1},

      // Invert, once and twice.
      {"invert", kTile16, kStart16, kF5, {"EDCBA987", "6543210F", "EEFFFFFF", "FFFFFF11"}},
      {"invert twice", kTile16, kStart16, kF5 + kF5, kStart16},
      {"mode 1 invert", kTile4Mode1, kStart4, kF5, {"3210", "0123", "3300", "2233"}},
      {"mode 1 invert twice", kTile4Mode1, kStart4, kF5 + kF5, kStart4},
      {"mode 2 invert", kTile4Mode2, kStart2, kF5, {"01001111", "10111110", "11111100"}},

      // Fill: TILE16 with the brush, the colour of the last colour key; TILE4 with the colour
      // of the cell under the cursor.
      {"fill", kTile16, kStart16, "r" + kF7, {"44444444", "44444444", "44444444", "44444444"}},
      {"fill after painting", kTile16, kStart16, kF7,
       {"EEEEEEEE", "EEEEEEEE", "EEEEEEEE", "EEEEEEEE"}},
      {"mode 1 fill", kTile4Mode1, kStart4, kRight + kRight + kF7,
       {"2222", "2222", "2222", "2222"}},
      {"mode 2 fill", kTile4Mode2, kStart2, kRight + kF7,
       {"00000000", "00000000", "00000000"}},

      // Pick, then paint: TILE16's brush (the mouse and F7 paint with it), TILE4's cycle (Space
      // goes on from the colour picked).
      {"pick then fill", kTile16, kStart16, kDown + kRight + kF8 + kF7,
       {"AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA"}},
      {"pick then click", kTile16, kStart16, kRight + kRight + kF8 + stroke(kTile16, {{4, 1}}),
       {"12345678", "9ABCDEF0", "11000000", "300000EE"}},
      {"middle click picks", kTile16, kStart16,
       stroke(kTile16, {{2, 3}}, vx::kMiddleButton) + stroke(kTile16, {{3, 8}}),
       {"12345678", "9ABCDEF0", "1100000B", "000000EE"}},
      {"mode 1 pick then Space", kTile4Mode1, kStart4, kF8 + kDown + kSpace + kEnter,
       {"0123", "3210", "0033", "1100"}},
      {"mode 1 pick a colour then Space", kTile4Mode1, kStart4,
       kRight + kRight + kF8 + kDown + kDown + kDown + kSpace + kEnter,
       {"0123", "3210", "0033", "1110"}},
      {"mode 2 pick then Space", kTile4Mode2, kStart2,
       kRight + kF8 + repeated(kRight, 3) + kSpace + kEnter,
       {"10111000", "01000001", "00000011"}},

      // Mirrored drawing: one cell, its image across, its image below, all four.
      {"mirror off", kTile16, {}, "r" + kEnter, {"47777777", "77777777", "77777777", "77777777"}},
      {"mirror left-right", kTile16, {}, kF6 + "r" + kEnter,
       {"47777774", "77777777", "77777777", "77777777"}},
      {"mirror top-bottom", kTile16, {}, kF6 + kF6 + "r" + kEnter,
       {"47777777", "77777777", "77777777", "47777777"}},
      {"mirror both", kTile16, {}, kF6 + kF6 + kF6 + kRight + "g" + kEnter,
       {"72777727", "77777777", "77777777", "72777727"}},
      {"mirror round to off", kTile16, {}, repeated(kF6, 4) + "r" + kEnter,
       {"47777777", "77777777", "77777777", "77777777"}},
      {"mirror a stroke", kTile16, {}, "r" + kF6 + stroke(kTile16, {{2, 1}, {2, 2}}),
       {"47777777", "44777744", "77777777", "77777777"}},
      {"mode 1 mirror both", kTile4Mode1, {}, kF6 + kF6 + kF6 + kSpace + kEnter,
       {"2332", "3333", "3333", "2332"}},
      {"mode 2 mirror left-right", kTile4Mode2, {}, kF6 + kSpace + kEnter,
       {"01111110", "11111111", "11111111"}},

      // Undo and redo across a mouse stroke and a transform.
      {"undo a transform and a stroke", kTile16, kStart16,
       stroke(kTile16, {{1, 1}, {1, 3}}) + kF2 + kUndo + kUndo, kStart16},
      {"redo them", kTile16, kStart16,
       stroke(kTile16, {{1, 1}, {1, 3}}) + kF2 + kUndo + kUndo + kRedo + kRedo,
       {"87654EEE", "0FEDCBA9", "00000011", "EE000000"}},
      {"Ctrl+Z undoes too", kTile16, kStart16, kF3 + kCtrlZ, kStart16},
      {"mode 1 undo a stroke", kTile4Mode1, kStart4,
       stroke(kTile4Mode1, {{1, 1}, {2, 1}}) + kUndo, kStart4},
      {"mode 1 redo a transform", kTile4Mode1, kStart4, kF5 + kUndo + kRedo,
       {"3210", "0123", "3300", "2233"}},
      {"mode 2 undo and redo", kTile4Mode2, kStart2,
       stroke(kTile4Mode2, {{1, 1}, {1, 8}}) + kRollDown + kUndo + kUndo + kRedo,
       {"00000000", "01000001", "00000011"}},

      // Undo past the start beeps; a new change after an undo drops the redo steps.
      {"undo past the start", kTile16, {}, "r" + kRight + "g" + kUndo + kUndo + kUndo,
       {"77777777", "77777777", "77777777", "77777777"}, 1},
      {"redo dropped", kTile16, {}, "r" + kUndo + kRight + "g" + kRedo + kEnter,
       {"72777777", "77777777", "77777777", "77777777"}, 1},
      {"mode 1 undo past the start", kTile4Mode1, {}, kSpace + kUndo + kUndo,
       {"3333", "3333", "3333", "3333"}, 1},
      {"mode 2 redo dropped", kTile4Mode2, {}, kSpace + kUndo + kRight + kSpace + kRedo + kEnter,
       {"10111111", "11111111", "11111111"}, 1},
  };
  for (const Case& c : cases) {
    const std::string keys = (c.start.empty() ? "" : paint_keys(c.editor, c.start)) + c.keys;
    const Outcome outcome = run_editor(c.editor, keys);
    EXPECT_EQ(outcome.code, tile_of(c.editor, c.want)) << c.name;
    EXPECT_EQ(outcome.beeps, c.beeps) << c.name;
  }
}

// Every painting step undone, one at a time, back to the fresh grid; one undo more beeps.
TEST(Workshop, EveryStepUndoesBackToTheStart) {
  for (const Editor& e : {kTile16, kTile4Mode1, kTile4Mode2}) {
    const Rows& start = std::string(e.program) == "TILE16" ? kStart16
                        : e.mode == 1                      ? kStart4
                                                           : kStart2;
    const std::string fresh(static_cast<size_t>(e.columns),
                            std::string(e.program) == "TILE16" ? '7' : e.mode == 1 ? '3' : '1');
    const Outcome outcome = run_editor(e, paint_keys(e, start) + repeated(kUndo, 200));
    EXPECT_EQ(outcome.code, tile_of(e, Rows(static_cast<size_t>(e.rows), fresh))) << e.program;
    EXPECT_GT(outcome.beeps, 0) << e.program;
  }
}

}  // namespace
