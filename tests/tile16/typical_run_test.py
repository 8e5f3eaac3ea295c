"""The typical run of TILE16, start to end: `tile16 8`, height 3, r on the first cell, Right, Y,
Enter, Esc, save to a file, N."""
import os
import unittest

import tile16_run as t16
from tile16_run import ENTER, ESC, RIGHT

EDITING = b"3\r" + b"r" + RIGHT + b"Y" + ENTER
FIRST_ROW = "PATTERN$ = CHR$(63) + CHR$(127) + CHR$(255) + CHR$(64)"
LATER_ROW = "PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)"


class TypicalRun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.run_ = t16.run(["8"], EDITING + ESC + b"Yout.bas\rN")

    def test_ends_with_status_0(self):
        self.assertEqual(self.run_.status, 0, self.run_.stderr)

    def test_saved_file_holds_exactly_the_code_lines(self):
        with open(os.path.join(self.run_.cwd, "out.bas"), "rb") as f:
            data = f.read()
        expected = (FIRST_ROW + "\r\n" + LATER_ROW + "\r\n" + LATER_ROW + "\r\n").encode()
        self.assertEqual(data, expected)

    def test_code_screen_text_and_colours(self):
        r = self.run_
        self.assertEqual(r.snap["mode"], 0)
        self.assertEqual(r.row(1), t16.TITLE.ljust(80))
        for column in range(1, 81):
            self.assertEqual(r.cell(1, column)[1:3], (1, 3), f"title bar column {column}")
        rows = [
            [("If you would like to use the pattern you just created to fill an object in", 7)],
            [("your QuickBasic program, include the following code:", 7)],
            [(FIRST_ROW, 15)],
            [(LATER_ROW, 15)],
            [(LATER_ROW, 15)],
            [("Where PATTERN$ is the variable you use for the color argument.", 7)],
            [("EX: PAINT (h,v), PATTERN$, bordercolor", 7)],
            [],
            [("Would you like to save the code to disk as a text file? ", 14), ("Y", 11)],
            [],
            [("Enter a filename and extension: ", 14), ("out.bas", 11)],
            [],
            [("New pattern? ", 14), ("N", 11)],
        ]
        for row, segments in enumerate(rows, start=2):
            t16.assert_text_row(self, r, row, segments)
        for row in range(15, 26):
            self.assertEqual(r.row(row).strip(), "", f"row {row}")

    def test_final_text_screen_goes_to_standard_output(self):
        lines = self.run_.stdout.decode().split("\n")
        self.assertEqual(lines[0], t16.TITLE)
        self.assertEqual(lines[3], FIRST_ROW)
        self.assertEqual(lines[13], "New pattern? N")


class EditorScreenBeforeEsc(unittest.TestCase):
    """The same keys up to Enter: the run ends at the end of input with the editor shown."""

    @classmethod
    def setUpClass(cls):
        cls.run_ = t16.run(["8"], EDITING)
        cls.g = t16.GEOMETRY[8]

    def test_ends_at_end_of_input(self):
        self.assertEqual(self.run_.status, 2)
        self.assertEqual(self.run_.snap["mode"], 8)

    def test_painted_cells_keep_their_rims(self):
        # The cursor stayed on the second cell; the box around it is drawn in colour 15.
        self.assertEqual(t16.cell_pixels(self.run_, self.g, 1, 1), t16.cell_picture(self.g, 4, 0))
        self.assertEqual(t16.cell_pixels(self.run_, self.g, 1, 2),
                         t16.cell_picture(self.g, 14, 15))
        for r, c in [(1, 3), (1, 8), (2, 1), (3, 8)]:
            self.assertEqual(t16.cell_pixels(self.run_, self.g, r, c),
                             t16.cell_picture(self.g, 7, 0), f"cell {r}, {c}")

    def test_preview_shows_the_tile(self):
        colours = t16.pattern_colours(["rY......", "........", "........"])
        self.assertEqual(t16.preview_pixels(self.run_, self.g),
                         t16.preview_picture(self.g, colours))


if __name__ == "__main__":
    unittest.main()
