"""The editor screen of modes 7, 8 and 9 at the points its layout fixes."""
import unittest

import tile16_run as t16
from tile16_run import ENTER, GEOMETRY


def editor(mode, rows, keys=b""):
    """The editor screen of a pattern of `rows` rows after `keys` (the run ends at the end of
    input, with the editor shown)."""
    return t16.run([str(mode)], f"{rows}\r".encode() + keys)


class TextCells:
    """Checks text written in a graphics mode, cell by cell: a blank leaves its cell colour 0; a
    character sets some pixels to its colour and leaves the others 0; the same character always
    has the same shape."""

    def __init__(self, test, run_, char_h):
        self.test, self.run_, self.char_h = test, run_, char_h
        self.shapes = {}

    def shape(self, ch, row, column, colour, others=(0,)):
        values = t16.cell_values(self.run_, row, column, self.char_h)
        where = f"{ch!r} at row {row}, column {column}"
        self.test.assertIn(colour, values, where)
        self.test.assertLessEqual(values, {colour, *others}, where)
        mask = t16.glyph_mask(self.run_, row, column, self.char_h, colour)
        self.test.assertEqual(self.shapes.setdefault(ch, mask), mask, f"shape of {where}")

    def text(self, row, column, text, colour=15):
        for i, ch in enumerate(text):
            if ch == " ":
                self.blank(row, column + i)
            else:
                self.shape(ch, row, column + i, colour)

    def blank(self, row, column):
        self.test.assertEqual(t16.cell_values(self.run_, row, column, self.char_h), {0},
                              f"blank at row {row}, column {column}")


class EditorScreen(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Per mode: a 1-row pattern, and the highest one.
        cls.one_row = {m: editor(m, 1) for m in GEOMETRY}
        cls.highest = {m: editor(m, GEOMETRY[m].limit) for m in GEOMETRY}

    def test_screen_mode(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                r = self.one_row[mode]
                self.assertEqual(r.status, 2, r.stderr)
                self.assertEqual((r.snap["mode"], r.snap["width"], r.snap["height"]),
                                 (mode, g.width, g.height))

    def test_frame_lines(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                r = self.one_row[mode]
                y, x_to = g.h_line
                line = "".join("3" if x in g.v_lines else "B" for x in range(x_to + 1)) + "0"
                self.assertEqual(r.pixels(0, y, x_to + 1, y), [line])
                for x in g.v_lines:
                    self.assertEqual({r.pixel(x, yy) for yy in range(g.v_to + 1)}, {3}, f"x {x}")
                between = g.v_lines[0] + 1
                self.assertEqual([r.pixel(between, yy) for yy in range(g.v_to + 1)],
                                 [11 if yy == y else 0 for yy in range(g.v_to + 1)])

    def test_labels(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                cells = TextCells(self, self.one_row[mode], g.char_h)
                for column, text in zip(g.labels, ("Pattern Bytes", "Pattern View")):
                    cells.blank(1, column - 1)
                    cells.text(1, column, text)
                    cells.blank(1, column + len(text))

    def test_key_help(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                cells = TextCells(self, self.one_row[mode], g.char_h)
                for row, column, text in g.help:
                    cells.blank(row, column - 1)
                    cells.text(row, column, text)

    def test_first_and_last_cells(self):
        for mode, g in GEOMETRY.items():
            for rows, r in ((1, self.one_row[mode]), (g.limit, self.highest[mode])):
                for cell in ((1, 1), (1, 8), (rows, 1), (rows, 8)):
                    with self.subTest(mode=mode, rows=rows, cell=cell):
                        # The cursor box blinks around the top-left cell, first in colour 15.
                        ring = 15 if cell == (1, 1) else 0
                        self.assertEqual(t16.cell_pixels(r, g, *cell), t16.cell_picture(g, 7, ring))

    def test_row_numbers(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                r = self.highest[mode]
                cells = TextCells(self, r, g.char_h)
                for row in range(1, g.limit + 1):
                    cells.blank(row + 3, g.number_column - 1)
                    cells.text(row + 3, g.number_column, f"{row:2d}:")

    def test_initial_preview_is_colour_15(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                r = self.one_row[mode]
                self.assertEqual(t16.preview_pixels(r, g), t16.preview_picture(g, [[15] * 8]))

    def test_preview_is_anchored_to_the_screen(self):
        pattern = ["blgcrmyw", "BLGCRMYW", "WYMRCGLb"]
        runs = {}
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                runs[mode] = editor(mode, 3, t16.paint_keys(pattern) + ENTER)
                colours = t16.pattern_colours(pattern)
                self.assertEqual(t16.preview_pixels(runs[mode], g), t16.preview_picture(g, colours))
        # Mode 7's preview starts at x 180 (180 mod 8 = 4) and y 24 (24 mod 3 = 0): its leftmost
        # column shows pixel 4 of tile rows 0, 1, 2 (r, R, C), not pixel 0 of the tile.
        x1, y1, _, _ = GEOMETRY[7].preview
        self.assertEqual([runs[7].pixel(x1, y) for y in range(y1, y1 + 3)], [4, 12, 11])

    def test_bars(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                r = self.one_row[mode]
                x1, x2, upper, lower = g.bars
                tx1, tx2, tile_upper, tile_lower = g.bar_tile
                for (top, bottom), (ty1, ty2) in ((upper, tile_upper), (lower, tile_lower)):
                    expected = []
                    for y in range(top - 1, bottom + 2):
                        expected.append("".join(
                            t16.hexdigit(t16.BAR_ROWS[y % 3][x % 8])
                            if tx1 <= x <= tx2 and ty1 <= y <= ty2 else "0"
                            for x in range(x1 - 1, x2 + 2)))
                    self.assertEqual(r.pixels(x1 - 1, top - 1, x2 + 1, bottom + 1), expected,
                                     f"bar at y {top}")

    def test_colour_legend(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                r = self.one_row[mode]
                cells = TextCells(self, r, g.char_h)
                column = g.legend_column
                # b and B are cut out of a block of colour 7 by exclusive or: 7 xor 7 is 0 and
                # 7 xor 15 is 8; the letter keeps its shape.
                cells.shape("b-in-block", 21, column, 7, others=(0,))
                self.assertIn(0, t16.cell_values(r, 21, column, g.char_h))
                block_b = t16.glyph_mask(r, 21, column, g.char_h, 0)
                cells.shape("B-in-block", 23, column, 7, others=(8,))
                block_B = t16.glyph_mask(r, 23, column, g.char_h, 8)
                self.assertIn(8, t16.cell_values(r, 23, column, g.char_h))
                # "Pattern Bytes" shows the shape of B in colour 15.
                self.assertEqual(block_B, t16.glyph_mask(r, 1, g.labels[0] + 8, g.char_h, 15))
                self.assertNotEqual(block_b, block_B)
                for i, (lower, upper) in enumerate(zip("lgcrmyw", "LGCRMYW"), start=1):
                    cells.blank(21, column + 2 * i - 1)
                    cells.shape(lower, 21, column + 2 * i, i)
                    cells.blank(23, column + 2 * i - 1)
                    cells.shape(upper, 23, column + 2 * i, i + 8)


if __name__ == "__main__":
    unittest.main()
