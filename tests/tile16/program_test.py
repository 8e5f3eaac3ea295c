"""TILE16 run headless as a user would: the usage screen, and the "New pattern? " question."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import screens  # noqa: E402
import vxrun  # noqa: E402


class UsageScreen(unittest.TestCase):
    def check_usage(self, run):
        screens.assert_usage_screen(self, run, "tile16")
        # Standard output carries the final screen.
        out = run.stdout.decode("utf-8").splitlines()
        self.assertEqual(out[0], screens.TITLE["tile16"])
        self.assertEqual(out[12], screens.usage("tile16")[-1][1])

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
