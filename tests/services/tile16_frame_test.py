"""TILE16 run headless as a user would: the usage screen, and the "New pattern? " question."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import vxrun  # noqa: E402

TITLE = " Vextra Utilities for Basic       EGA/VGA PATTERNS"

# Row, text, foreground of the usage screen below the title bar (background 0 everywhere).
USAGE = [
    (3, "Create patterns at the push of a button. All code needed to add the patterns", 6),
    (4, "to your .BAS program can optionally be saved to disk.", 6),
    (6, "\u2550" * 80, 11),
    (8, "Syntax:", 15),
    (9, "          TILE16  screenmode", 7),
    (11, "Options:", 15),
    (13, "screenmode   Your choice of the following modes: 7-8-9-11-12", 7),
]


class UsageScreen(unittest.TestCase):
    def check_usage(self, run):
        self.assertEqual(run.status, 0, run.stderr)
        self.assertIsNotNone(run.snap, "no snapshot")
        self.assertEqual(run.snap["mode"], 0)
        # The title bar: 80 cells in blue on cyan (background 11 shows as 3).
        self.assertEqual(run.row(1), TITLE.ljust(80))
        for c in range(1, 81):
            self.assertEqual(run.cell(1, c)[1:], (1, 3, 0), f"title bar column {c}")
        written = {}
        for r, text, fg in USAGE:
            self.assertEqual(run.row(r), text.ljust(80), f"row {r}")
            for c in range(1, len(text) + 1):
                self.assertEqual(run.cell(r, c)[1:], (fg, 0, 0), f"row {r} column {c}")
            written[r] = True
        for r in (2, 5, 7, 10, 12) + tuple(range(14, 26)):
            self.assertEqual(run.row(r).strip(), "", f"row {r} should be empty")
        self.assertEqual(run.snap["cursor"], [14, 1])
        # Standard output carries the final screen.
        out = run.stdout.decode("utf-8").splitlines()
        self.assertEqual(out[0], TITLE)
        self.assertEqual(out[12], USAGE[-1][1])

    def test_no_argument(self):
        self.check_usage(vxrun.run("tile16"))

    def test_blank_argument(self):
        self.check_usage(vxrun.run("tile16", ["   "]))

    def test_png_written(self):
        run = vxrun.run("tile16")
        with open(os.path.join(run.cwd, "snap.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


class NewPattern(unittest.TestCase):
    def test_y_starts_a_second_cycle(self):
        # Height 1, Esc at once, no save, then y: a second cycle asks the height again and the
        # input ends there.
        run = vxrun.run("tile16", ["8"], keys=b"1\r\x1bNy")
        self.assertEqual(run.status, 2)
        self.assertIn(b"end of input", run.stderr)
        lines = run.stdout.decode("utf-8").splitlines()
        self.assertIn("New pattern? Y", lines)
        self.assertTrue(lines[-1].startswith("Enter pattern size (1 - 16 rows):"), lines[-1])

    def test_other_key_ends(self):
        run = vxrun.run("tile16", ["8"], keys=b"1\r\x1bN\r")
        self.assertEqual(run.status, 0, run.stderr)
        lines = run.stdout.decode("utf-8").splitlines()
        self.assertEqual(lines[-1], "New pattern?")  # Enter echoed as a line end


if __name__ == "__main__":
    unittest.main()
