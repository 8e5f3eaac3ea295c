"""The tile string as the code screen lists it, the listing itself, the save, and the next
pattern cycle."""
import os
import stat
import unittest

import tile16_run as t16
from tile16_run import DOWN, ENTER, ESC, RIGHT


def code_line(i, row_bytes):
    terms = " + ".join(f"CHR$({b})" for b in row_bytes)
    return ("PATTERN$ = " if i == 1 else "PATTERN$ = PATTERN$ + ") + terms


def code_lines(rows_of_bytes):
    return [code_line(i, b) for i, b in enumerate(rows_of_bytes, start=1)]


def listed_code(r):
    """The code lines on the code screen: the rows that start with PATTERN$."""
    return [row.rstrip() for row in r.snap["text"] if row.startswith("PATTERN$")]


INITIAL = [[255, 255, 255, 255]]
GREY_ROW = [255, 255, 255, 0]


class TileString(unittest.TestCase):
    # Height, keys in the editor, the tile's bytes by row.
    CASES = [
        ("Enter before any colour key", 3, ENTER, [GREY_ROW] * 3),
        ("Esc without Enter", 5, b"", INITIAL),
        ("Esc without Enter, 16 rows", 16, t16.paint_keys(["bbbbbbbb"]), INITIAL),
        ("cell (1, 8) blue, the rest of row 1 black", 2,
         t16.paint_keys(["bbbbbbbl"]) + ENTER, [[1, 0, 0, 0], GREY_ROW]),
        ("cell (2, 1) light red, the rest of row 2 black", 2,
         t16.paint_keys(["........", "Rbbbbbbb"]) + ENTER, [GREY_ROW, [0, 0, 128, 128]]),
        ("leftmost white, the rest black", 1, t16.paint_keys(["Wbbbbbbb"]) + ENTER,
         [[128, 128, 128, 128]]),
        ("a 1-row pattern all white is the initial tile", 1,
         t16.paint_keys(["WWWWWWWW"]) + ENTER, INITIAL),
        ("each plane on its own", 4,
         t16.paint_keys(["lbbbbbbb", "bgbbbbbb", "bbrbbbbb", "bbbBbbbb"]) + ENTER,
         [[128, 0, 0, 0], [0, 64, 0, 0], [0, 0, 32, 0], [0, 0, 0, 16]]),
        ("Enter twice gives the same", 2, t16.paint_keys(["cC......"]) + ENTER + ENTER,
         [[0xFF, 0xFF, 0x3F, 0x40], GREY_ROW]),
        ("keys after the last Enter are not in the code", 1,
         b"m" + ENTER + RIGHT + b"M", [[0xFF, 0x7F, 0xFF, 0x00]]),
        ("a row of zero bytes", 2, t16.paint_keys(["bbbbbbbb", "YYYYYYYY"]) + ENTER,
         [[0, 0, 0, 0], [0, 255, 255, 255]]),
    ]

    def test_code_lines(self):
        for name, rows, keys, expected in self.CASES:
            with self.subTest(name):
                r = t16.run(["9"], f"{rows}\r".encode() + keys + ESC + b"N")
                self.assertEqual(listed_code(r), code_lines(expected))

    def test_a_16_row_pattern_gives_64_bytes(self):
        pattern = ["blgcrmyw", "BLGCRMYW"] * 8
        r = t16.run(["8"], b"16\r" + t16.paint_keys(pattern) + ENTER + ESC + b"Ycode.bas\rN")
        # Rows of the two kinds: colours 0..7 and 8..15 from the left, bit 7 the leftmost.
        dark, bright = [0x55, 0x33, 0x0F, 0x00], [0x55, 0x33, 0x0F, 0xFF]
        with open(os.path.join(r.cwd, "code.bas"), "rb") as f:
            lines = f.read().decode().split("\r\n")
        self.assertEqual(lines, code_lines([dark, bright] * 8) + [""])


class CodeScreen(unittest.TestCase):
    def test_the_listing_scrolls_below_the_title_bar(self):
        pattern = ["W......."] * 16
        r = t16.run(["8"], b"16\r" + t16.paint_keys(pattern) + ENTER + ESC + b"NN")
        self.assertEqual(r.status, 0)
        written = (["If you would like to use the pattern you just created to fill an object in",
                    "your QuickBasic program, include the following code:"]
                   + code_lines([[0xFF, 0xFF, 0xFF, 0x80]] * 16)
                   + ["Where PATTERN$ is the variable you use for the color argument.",
                      "EX: PAINT (h,v), PATTERN$, bordercolor", "",
                      "Would you like to save the code to disk as a text file? N", "",
                      "New pattern? N", ""])
        self.assertEqual(r.row(1), t16.TITLE.ljust(80))
        self.assertEqual([r.row(row).rstrip() for row in range(2, 24)], written[-22:])
        # The longest code line there is: three-digit terms after "PATTERN$ = PATTERN$ + ".
        self.assertEqual(len(written[-10]), 67)
        self.assertEqual([r.row(24).strip(), r.row(25).strip()], ["", ""])

    def test_code_screen_after_mode_7_has_80_columns(self):
        r = t16.run(["7"], b"1\r" + ESC + b"N")
        self.assertEqual(r.snap["width"], 80)
        self.assertEqual(r.row(1), t16.TITLE.ljust(80))
        self.assertEqual(listed_code(r), code_lines(INITIAL))

    # The key typed at the save question, its echo, whether a file name is asked.
    SAVE_ANSWERS = [(b"y", "Y", True), (b"Y", "Y", True), (b"n", "N", False),
                    (b"x", "X", False), (b"\r", "", False)]

    def test_save_question(self):
        for key, echo, saves in self.SAVE_ANSWERS:
            with self.subTest(key=key):
                r = t16.run(["8"], b"1\r" + ESC + key + (b"a.bas\r" if saves else b"") + b"N")
                self.assertEqual(r.status, 0)
                text = [row.rstrip() for row in r.snap["text"]]
                question = "Would you like to save the code to disk as a text file? "
                self.assertEqual(text[7], (question + echo).rstrip())
                self.assertEqual(os.path.exists(os.path.join(r.cwd, "a.bas")), saves)
                self.assertEqual("Enter a filename and extension: a.bas" in text, saves)
                self.assertIn("New pattern? N", text)

    def test_saving_replaces_an_existing_file(self):
        r0 = t16.run(["8"], b"")
        path = os.path.join(r0.cwd, "old.bas")
        with open(path, "wb") as f:
            f.write(b"10 PRINT \"an older and much longer program\"\r\n" * 20)
        r = t16.run(["8"], b"1\r" + ESC + b"Yold.bas\rN", cwd=r0.cwd)
        self.assertEqual(r.status, 0)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), (code_line(1, INITIAL[0]) + "\r\n").encode())

    def test_a_file_that_cannot_be_written(self):
        # The name typed, what the folder holds first, the message shown.
        cases = [("", None, "Bad file name or number"),
                 ("nodir/x.bas", None, "Path not found"),
                 ("adir", "dir", "Path/File access error"),
                 ("locked.bas", "read-only", "Path/File access error")]
        for name, setup, message in cases:
            with self.subTest(name=name):
                r0 = t16.run(["8"], b"")
                path = os.path.join(r0.cwd, name)
                old = b"the old contents\r\n"
                if setup == "dir":
                    os.mkdir(path)
                elif setup == "read-only":
                    with open(path, "wb") as f:
                        f.write(old)
                    os.chmod(path, stat.S_IRUSR | stat.S_IRGRP)
                before = sorted(os.listdir(r0.cwd))
                r = t16.run(["8"], b"1\r" + ESC + b"Y" + name.encode() + b"\rN", cwd=r0.cwd)
                self.assertEqual(r.status, 1)  # a failed save is a failure to a script
                self.assertEqual(r.snap["mode"], 0)
                self.assertEqual(r.row(3)[:len(message)], message)
                self.assertEqual({r.cell(3, c)[1] for c in range(1, len(message) + 1)}, {14})
                self.assertNotIn("New pattern?", "".join(r.snap["text"]))
                self.assertEqual(sorted(os.listdir(r0.cwd)), before)
                if setup == "read-only":
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(), old)


class PatternCycles(unittest.TestCase):
    def test_y_starts_a_new_cycle_below_the_code_screen(self):
        r = t16.run(["8"], b"1\r" + ESC + b"N" + b"y")
        self.assertEqual(r.status, 2)
        text = [row.rstrip() for row in r.snap["text"]]
        self.assertEqual(text[7:11], ["Would you like to save the code to disk as a text file? N",
                                      "", "New pattern? Y", ""])
        self.assertEqual(text[11], "Enter pattern size (1 - 16 rows):")
        self.assertEqual(r.snap["cursor"], [12, 35])

    def test_the_new_cycle_starts_on_a_fresh_editor_screen(self):
        g = t16.GEOMETRY[9]
        first = b"2\r" + t16.paint_keys(["rrrrrrrr", "gggggggg"]) + ENTER + DOWN + ESC + b"Ny"
        r = t16.run(["9"], first + b"3\r")
        self.assertEqual(r.snap["mode"], 9)
        self.assertEqual(t16.preview_pixels(r, g), t16.preview_picture(g, [[15] * 8]))
        for cell in ((1, 1), (2, 5), (3, 8)):
            self.assertEqual(t16.cell_pixels(r, g, *cell),
                             t16.cell_picture(g, 7, 15 if cell == (1, 1) else 0))
        # And that cycle's code comes from its own grid.
        r = t16.run(["9"], first + b"3\r" + t16.paint_keys(["Y......."]) + ENTER + ESC + b"NN")
        self.assertEqual(r.status, 0)
        self.assertEqual(listed_code(r)[-3:],
                         code_lines([[0x7F, 0xFF, 0xFF, 0x80], GREY_ROW, GREY_ROW]))


if __name__ == "__main__":
    unittest.main()
