"""Graphics screens as block symbols in tmux (a terminal with no pixels): the picture takes the
whole pane, and the row below it says that it is approximate; the text screens stay 80 columns
by 25 rows as on the PC."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import Pane, require_tools  # noqa: E402

TITLE = " Vextra Utilities for Basic       EGA/VGA PATTERNS"
PROMPT = "Enter pattern size (1 - 16 rows):"
NOTICE = "Approximate picture: the window or a sixel or kitty terminal shows it exactly"
KEY_HELP = "ESC...................... Saves"


def stock_font_coverage():
    """The characters that Debian's default monospace font draws, as fontconfig reads them from
    the installed file: a set of code points."""
    path = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans Mono"], capture_output=True,
                          text=True, check=True).stdout
    assert path.endswith("DejaVuSansMono.ttf"), path
    ranges = subprocess.run(["fc-query", "-f", "%{charset}", path], capture_output=True,
                            text=True, check=True).stdout.split()
    covered = set()
    for r in ranges:
        first, _, last = r.partition("-")
        covered.update(range(int(first, 16), int(last or first, 16) + 1))
    return covered


def edit_checker(pane):
    """TILE16 8 with a two-row pattern of one-pixel checks (white and blue), shown in the
    preview; returns the screen."""
    pane.run("tile16", "8", env={"VEXTRA_DISPLAY": "terminal", **pane.symbols_env})
    pane.answer_prompt(PROMPT, "2")
    blank = pane.wait_for(lambda s: "y w" in "".join(s), what="the editor")

    def preview(rows):
        half = len(rows[0]) // 2 if rows[0] else 40
        return [r[half:] for r in rows[3:len(rows) * 2 // 3]]

    for row in range(2):
        for cell in range(4):
            pane.type("W" if row == 0 else "b")
            pane.keys("Right")
            pane.type("b" if row == 0 else "W")
            pane.keys("Right")
        pane.keys("Down")
    pane.keys("Enter")
    return pane.wait_for(lambda s: preview(s) != preview(blank) and "y w" in "".join(s),
                         what="the checker in the preview")


def row_of(rows, text):
    """The row (from 1) that holds text, or 0."""
    return next((i + 1 for i, r in enumerate(rows) if text in r), 0)


class SymbolPicturesInTmux(unittest.TestCase):
    def test_a_large_pane_gets_the_whole_picture_and_the_notice(self):
        with Pane(120, 40) as pane:
            pane.run("tile16", "8")
            rows = pane.wait_for(PROMPT)
            # The text screen as on the PC: 80 columns from the top-left corner, no notice.
            self.assertEqual(rows[0], TITLE)
            self.assertEqual(row_of(rows, PROMPT), 3)
            self.assertLessEqual(max(len(r) for r in rows), 80, pane.dump())
            pane.answer_prompt(PROMPT, "3")
            rows = pane.wait_for(lambda s: s[39] == NOTICE, what="the notice on the bottom row")
            # Across the whole pane, one and a half times as wide and as high as the screen's
            # cells: the titles (columns 13 and 53 of the screen), the key help (row 24, ending
            # in column 77).
            self.assertEqual(rows[0].find("Pattern Bytes"), 18, pane.dump())
            self.assertEqual(rows[0].find("Pattern View"), 78, pane.dump())
            self.assertIn(row_of(rows, KEY_HELP), (36, 37), pane.dump())
            self.assertGreaterEqual(max(len(r) for r in rows[:39]), 114, pane.dump())
            pane.keys("Escape")
            rows = pane.wait_for("save the code", what="the code screen")
            self.assertEqual(row_of(rows, NOTICE), 0, pane.dump())
            self.assertLessEqual(max(len(r) for r in rows), 80, pane.dump())
            self.assertEqual(pane.answer_no_and_end(), (0, True))

    def test_a_pane_of_25_rows_keeps_the_picture_on_the_screens_own_cells(self):
        with Pane() as pane:
            pane.run("tile16", "8")
            pane.answer_prompt(PROMPT, "3")
            rows = pane.wait_for(lambda s: s[0].find("Pattern View") == 52, what="the editor")
            # No row to spare: no notice; every row of the screen on its own row.
            self.assertEqual(row_of(rows, NOTICE), 0, pane.dump())
            self.assertEqual(row_of(rows, KEY_HELP), 24, pane.dump())
            # Made larger, the picture takes the pane, and the notice shows; smaller again, it
            # goes.
            pane.resize(100, 30)
            rows = pane.wait_for(lambda s: s[29] == NOTICE, what="the notice after the resize")
            self.assertGreater(max(len(r) for r in rows[:29]), 90, pane.dump())
            pane.resize(80, 25)
            rows = pane.wait_for(lambda s: s[0].find("Pattern View") == 52 and
                                 row_of(s, KEY_HELP) == 24, what="the editor at 80 x 25")
            self.assertEqual(row_of(rows, NOTICE), 0, pane.dump())
            pane.keys("Escape")
            self.assertEqual(pane.answer_no_and_end(), (0, True))


class SymbolsOfStockFonts(unittest.TestCase):
    def test_the_symbols_are_those_that_the_stock_monospace_font_draws(self):
        covered = stock_font_coverage()
        for size in ((80, 25), (120, 40)):
            for setting in ({}, {"VEXTRA_SYMBOLS": "all"}):
                with self.subTest(size=size, setting=setting), Pane(*size) as pane:
                    pane.symbols_env = setting
                    rows = edit_checker(pane)
                    outside = sorted({c for c in "".join(rows) if ord(c) not in covered})
                    if setting:
                        # At 120 x 40 the finer shapes (sextants) come in where they fit.
                        if size == (120, 40):
                            self.assertTrue(outside, pane.dump())
                    else:
                        self.assertEqual(outside, [], pane.dump())
                    # The grid's frame: its lines and the cells' borders stay lines.
                    self.assertIn("\u2502", "".join(rows), pane.dump())
                    pane.keys("Escape")
                    self.assertEqual(pane.answer_no_and_end(), (0, True))


if __name__ == "__main__":
    require_tools("tmux")
    unittest.main()
