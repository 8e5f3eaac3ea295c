"""The code that TILE16 saves, run in a real BASIC (python3-pcbasic, used as a black box).

For each pattern: paint it in the editor and press Enter (the preview), save its code, then in
PC-BASIC set the same screen mode, run the saved lines, set a viewport with the preview's
corners (fill 0, border 2) and PAINT it from one pixel inside with PATTERN$. The viewport and
its border must hold the same pixels as our preview.

`VIEW SCREEN` keeps coordinates absolute, so the tile stays anchored to the screen as PAINT
anchors it; the PAINT point is given in full.
"""
import gc
import io
import logging
import os
import sys
import unittest
import warnings

import tile16_run as t16
from tile16_run import ENTER, ESC

try:
    import pcbasic
except ImportError:
    print("python3-pcbasic is not installed; skipping the BASIC check", file=sys.stderr)
    sys.exit(77)

# A few patterns per mode: the Overview's run, one row of the eight dark colours, bright
# colours over a row of zero bytes and a row of the fill's border colour, and the highest
# pattern with every colour in it.
COMMON = [
    ["rY......", "........", "........"],
    ["blgcrmyw"],
    ["BLGCRMYW", "bbbbbbbb", "WWWWWWWW", "Wb.lLgGc"],
]
EVERY_COLOUR = ["blgcrmyw", "BLGCRMYW", "wymrcglb", "WYMRCGLB", "bBlLgGcC", "rRmMyYwW",
                "CcGgLlBb", "WwYyMmRr", "bbbbbbbb", "bWbWbWbW", "RrRrRrRr", "gggggggg",
                "MYMYMYMY", "lcrwLCRW", "........", "BBBBBBBB"]
PATTERNS = {
    7: COMMON + [EVERY_COLOUR[:14]],
    8: COMMON + [EVERY_COLOUR],
    9: COMMON + [EVERY_COLOUR],
}


def our_preview(mode, pattern):
    keys = f"{len(pattern)}\r".encode() + t16.paint_keys(pattern) + ENTER
    editor = t16.run([str(mode)], keys)
    saved = t16.run([str(mode)], keys + ESC + b"Ycode.bas\rN")
    with open(os.path.join(saved.cwd, "code.bas"), "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    assert lines[-1] == "", "the file ends with CR LF"
    return t16.preview_pixels(editor, t16.GEOMETRY[mode]), lines[:-1]


def basic_preview(mode, code_lines):
    """The viewport with its border after PC-BASIC ran the code, and what it printed (its error
    messages go to the output stream)."""
    x1, y1, x2, y2 = t16.GEOMETRY[mode].preview
    out = io.BytesIO()
    # PC-BASIC's own notes (a font it falls back on, files it leaves to the collector) are no
    # concern of this check.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", ResourceWarning)
        with pcbasic.Session(video="vga", input_streams=None, output_streams=[out]) as s:
            s.execute(f"SCREEN {mode}")
            for line in code_lines:
                s.execute(line)
            s.execute(f"VIEW SCREEN ({x1},{y1})-({x2},{y2}),0,2")
            s.execute(f"PAINT ({x1 + 1},{y1 + 1}),PATTERN$")
            pixels = s.get_pixels()
        gc.collect()
    rows = ["".join(t16.hexdigit(v) for v in pixels[y][x1 - 1:x2 + 2])
            for y in range(y1 - 1, y2 + 2)]
    return rows, out.getvalue()


class BasicCheck(unittest.TestCase):
    def test_saved_code_paints_what_the_preview_showed(self):
        for mode, patterns in PATTERNS.items():
            for pattern in patterns:
                with self.subTest(mode=mode, pattern=pattern):
                    ours, code_lines = our_preview(mode, pattern)
                    self.assertEqual(len(code_lines), len(pattern))
                    theirs, messages = basic_preview(mode, code_lines)
                    self.assertEqual(messages, b"", "BASIC reported an error")
                    self.assertEqual(theirs, ours)


if __name__ == "__main__":
    logging.getLogger().setLevel(logging.ERROR)
    unittest.main()
