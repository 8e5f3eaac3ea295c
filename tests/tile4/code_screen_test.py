"""TILE4 run from the prompt to the saved file, the code screen, and the file's failures."""
import os
import re
import stat
import tempfile
import unittest

from tile4_run import (DOWN, ENTER, ESC, RIGHT, SPACE, assert_text, assert_title_bar, code_line,
                       pattern_keys, prompt_keys, run, tile_of)

EXPLANATION = [
    (3, "If you would like to use the pattern you just created to fill an object in"),
    (4, "your QuickBasic program, include the following code:"),
]
AFTER_CODE = [
    (1, "Where PATTERN$ is the variable you use in your PAINT statement."),
    (2, "EX: PAINT (h,v),PATTERN$"),
]
SAVE_QUESTION = "Would you like to save the code to disk as a text file? "
NAME_PROMPT = "Enter a filename and extension: "


def code_rows(line):
    """The code line as it stands on the 80-column screen, one text a row."""
    return [line[i:i + 80] for i in range(0, len(line), 80)]


class WholeRun(unittest.TestCase):
    """A pattern designed, previewed, saved, and the program ended."""

    def check_code_screen(self, r, line, name=None):
        self.assertEqual(r.snap["mode"], 0)
        self.assertEqual(r.snap["width"], 80)
        assert_title_bar(self, r)
        self.assertEqual(r.row(2).strip(), "")
        for row, text in EXPLANATION:
            assert_text(self, r, row, 1, text, 7)
            self.assertEqual(r.row(row).rstrip(), text)
        self.assertEqual(r.row(5).strip(), "")
        rows = code_rows(line)
        for i, text in enumerate(rows):
            assert_text(self, r, 6 + i, 1, text, 15)
            self.assertEqual(r.row(6 + i).rstrip(), text)
        row = 6 + len(rows)
        self.assertEqual(r.row(row).strip(), "")
        for offset, text in AFTER_CODE:
            assert_text(self, r, row + offset, 1, text, 7)
        row += 3
        self.assertEqual(r.row(row).strip(), "")
        assert_text(self, r, row + 1, 1, SAVE_QUESTION, 14)
        row += 2
        if name is not None:
            self.assertEqual(r.row(row).strip(), "")
            assert_text(self, r, row + 1, 1, NAME_PROMPT, 14)
            assert_text(self, r, row + 1, len(NAME_PROMPT) + 1, name, 11)
            row += 2
        self.assertEqual(r.row(row).strip(), "")
        assert_text(self, r, row + 1, 1, "New pattern? ", 14)
        self.assertEqual([n for n in range(row + 2, 26) if r.row(n).strip()], [])
        self.assertEqual(r.snap["cursor"], [row + 2, 1])

    def test_save_in_each_mode(self):
        cases = [
            (1, 0, [[2, 1, 0, 3], [3, 3, 3, 3]], "P1.BAS", b"Y", b"N"),
            (1, 1, [[0, 0, 0, 0], [0, 0, 0, 1], [1, 2, 3, 0]], "pat.txt", b"y", ENTER),
            (2, 0, [[1, 0, 1, 0, 1, 0, 1, 0], [0] * 7 + [1], [0] * 4 + [1, 0, 0, 1]], "C.BAS",
             b"Y", b"n"),
            (2, 0, [[1] * 8], "ONE", b"y", b"x"),
        ]
        for mode, palette, grid, name, yes, no in cases:
            with self.subTest(mode=mode, grid=grid):
                keys = (prompt_keys(mode, len(grid), palette) + pattern_keys(mode, grid) + ENTER
                        + ESC + yes + name.encode() + ENTER + no)
                r = run([str(mode)], keys)
                self.assertEqual(r.status, 0, r.stderr)
                line = code_line(tile_of(mode, grid))
                with open(os.path.join(r.cwd, name), "rb") as f:
                    self.assertEqual(f.read(), line.encode() + b"\r\n")
                self.check_code_screen(r, line, name)

    def test_code_lines(self):
        # (mode, rows, keys in the editor, code line)
        cases = [
            # Enter never pressed: the initial tile alone, whatever the rows and cells.
            (2, 16, SPACE + DOWN + SPACE, "PATTERN$ = CHR$(255)"),
            (1, 10, SPACE * 2, "PATTERN$ = CHR$(255)"),
            # A one-row mode-1 pattern of colour 3 only.
            (1, 1, SPACE * 4 + ENTER, "PATTERN$ = CHR$(255)"),
            # Cells changed after the last Enter do not count.
            (2, 2, SPACE + ENTER + RIGHT + SPACE, "PATTERN$ = CHR$(127) + CHR$(255)"),
            # No leading blanks or zeros.
            (2, 2, pattern_keys(2, [[0] * 8, [0, 0, 0, 0, 1, 0, 0, 1]]) + ENTER,
             "PATTERN$ = CHR$(0) + CHR$(9)"),
            # Sixteen terms run over three rows of the screen.
            (2, 16, ENTER, "PATTERN$ = " + " + ".join(["CHR$(255)"] * 16)),
        ]
        for mode, rows, keys, line in cases:
            with self.subTest(mode=mode, rows=rows, keys=keys):
                r = run([str(mode)], prompt_keys(mode, rows) + keys + ESC + b"YF.BAS\rN")
                self.assertEqual(r.status, 0, r.stderr)
                self.check_code_screen(r, line, "F.BAS")
                with open(os.path.join(r.cwd, "F.BAS"), "rb") as f:
                    self.assertEqual(f.read(), line.encode() + b"\r\n")
        self.assertEqual(len(code_rows(cases[-1][3])), 3)

    def test_keys_that_do_not_save(self):
        for key in [b"N", b"n", ENTER, ESC, b" "]:
            with self.subTest(key=key):
                r = run(["2"], b"1\r" + ESC + key + b"N")
                self.assertEqual(r.status, 0, r.stderr)
                self.check_code_screen(r, "PATTERN$ = CHR$(255)")
                self.assertEqual(sorted(os.listdir(r.cwd)), ["snap.json", "snap.png"])

    def test_arrow_at_the_save_question_answers_new_pattern(self):
        # The arrow's character 0 answers the save question; its scan code, still pending,
        # answers "New pattern? " and ends the program. The keys after it are never read.
        for arrow in [RIGHT, DOWN]:
            with self.subTest(arrow=arrow):
                r = run(["1"], b"1\r0\r" + ESC + arrow + b"Y1\r0\r")
                self.assertEqual(r.status, 0, r.stderr)
                self.check_code_screen(r, "PATTERN$ = CHR$(255)")

    def test_an_existing_file_is_replaced(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "OLD.BAS")
            with open(path, "wb") as f:
                f.write(b"10 PRINT \"OLD\"\r\n" * 50)
            r = run(["2"], b"1\r" + ENTER + ESC + b"YOLD.BAS\rN", cwd=d)
            self.assertEqual(r.status, 0, r.stderr)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), b"PATTERN$ = CHR$(255)\r\n")


class FileFailures(unittest.TestCase):
    """A name that cannot be written takes the services' default failure path: the message line
    on the screen, no "Hit any key" wait (input is redirected), status 0, the old file kept."""

    def test_default_failure_path(self):
        cases = [
            ("", "Bad file name or number"),
            ("nodir/P.BAS", "Path not found"),
            ("SUBDIR", "Path/File access error"),  # a directory's name
            ("RO.BAS", "Path/File access error"),  # a read-only file
            ("/dev/full", "Disk full"),
        ]
        old = b"10 REM KEEP ME\r\n"
        for name, message in cases:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as d:
                os.mkdir(os.path.join(d, "SUBDIR"))
                ro = os.path.join(d, "RO.BAS")
                with open(ro, "wb") as f:
                    f.write(old)
                os.chmod(ro, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
                r = run(["2"], b"1\r" + ENTER + ESC + b"Y" + name.encode() + ENTER + b"Y1\r",
                        cwd=d)
                self.assertEqual(r.status, 1, r.stderr)  # a failed save is a failure
                self.assertEqual(r.snap["mode"], 0)
                filled = [n for n in range(1, 26) if r.row(n).strip()]
                last = filled[-1]
                self.assertRegex(r.row(last).rstrip(), "^" + re.escape(
                    message + " in module TILE4    at address ") + "[0-9A-F]{4}:[0-9A-F]{4}$")
                # The message follows the name prompt; nothing else is written.
                self.assertEqual(r.row(last - 2).rstrip(), (NAME_PROMPT + name).rstrip())
                self.assertNotIn("Hit any key", r.stdout.decode())
                self.assertNotIn("New pattern?", r.stdout.decode())
                with open(ro, "rb") as f:
                    self.assertEqual(f.read(), old)
                self.assertEqual(sorted(os.listdir(d)), ["RO.BAS", "SUBDIR", "snap.json", "snap.png"])


if __name__ == "__main__":
    unittest.main()
