"""The line that TILE4 saves, run in a real BASIC (PC-BASIC, through its Python API): painted
into the preview's viewport, it must give exactly the pixels of TILE4's own preview."""
import io
import logging
import os
import unittest
import warnings

import pcbasic  # the Debian package python3-pcbasic, which scripts/setup-deps installs

from tile4_run import ENTER, ESC, GEOMETRY, pattern_keys, preview_pixels, prompt_keys, run


def basic_preview(mode, palette, saved_line):
    """The preview area with its frame as PC-BASIC paints it, and what BASIC printed."""
    x1, y1, x2, y2 = GEOMETRY[mode]["preview"]
    frame = GEOMETRY[mode]["frame"]
    out = io.BytesIO()
    logging.getLogger().setLevel(logging.ERROR)  # its note about the fonts it lacks
    warnings.simplefilter("ignore", ResourceWarning)
    with pcbasic.Session(video="vga", input_streams=None, output_streams=[out]) as s:
        s.execute("SCREEN 1: COLOR 0, %d" % palette if mode == 1 else "SCREEN 2")
        s.execute(saved_line)
        # VIEW SCREEN keeps absolute coordinates; the tile is anchored to the screen anyway.
        s.execute("VIEW SCREEN (%d,%d)-(%d,%d),0,%d" % (x1, y1, x2, y2, frame))
        s.execute("PAINT (%d,%d),PATTERN$" % (x1 + 1, y1 + 1))
        pixels = s.get_pixels()
    rows = ["".join("%X" % v for v in pixels[y][x1 - 1:x2 + 2]) for y in range(y1 - 1, y2 + 2)]
    return rows, out.getvalue()


class SavedCodeInBasic(unittest.TestCase):
    def test_same_pixels_as_the_preview(self):
        cases = [
            (1, 0, [[3, 0, 1, 2], [2, 2, 2, 2]]),
            (1, 1, [[0, 1, 2, 3], [3, 2, 1, 0], [0, 0, 0, 0]]),
            (1, 1, [[k % 4 for k in range(r, r + 4)] for r in range(10)]),
            (1, 0, [[3, 3, 3, 3]]),
            (2, 0, [[1, 0, 1, 0, 1, 0, 1, 0]]),
            (2, 0, [[1 if k == r % 8 else 0 for k in range(8)] for r in range(5)]),
            (2, 0, [[0] * 8, [1] * 4 + [0] * 4, [0] * 8]),
            (2, 0, [[(r >> (k % 4)) & 1 for k in range(8)] for r in range(16)]),
        ]
        for mode, palette, grid in cases:
            with self.subTest(mode=mode, grid=grid):
                editing = prompt_keys(mode, len(grid), palette) + pattern_keys(mode, grid) + ENTER
                shown = run([str(mode)], editing)  # stops before Esc: the editor's snapshot
                self.assertEqual(shown.status, 2, shown.stderr)
                saved = run([str(mode)], editing + ESC + b"YP.BAS\rN")
                self.assertEqual(saved.status, 0, saved.stderr)
                with open(os.path.join(saved.cwd, "P.BAS"), "rb") as f:
                    line = f.read()
                self.assertTrue(line.endswith(b"\r\n"))
                painted, printed = basic_preview(mode, palette, line[:-2].decode("ascii"))
                self.assertEqual(printed.strip(), b"", "BASIC reported: %r" % printed)
                self.assertEqual(painted, preview_pixels(shown, mode))


if __name__ == "__main__":
    unittest.main()
