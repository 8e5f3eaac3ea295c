"""The code of a pattern flipped, rolled and turned with the workshop's keys, run in a real
BASIC (python3-pcbasic, a black box): PAINT with the saved PATTERN$ gives the pixels of our
preview, which the last operation showed without an Enter."""
import logging
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tile16"))
import tile16_run as t16  # noqa: E402
from pcbasic_test import basic_preview  # noqa: E402  (exits with 77 without pcbasic)

DIAGONAL = ["W.......", ".R......", "..W.....", "...b....", "....W...", ".....G..",
            "......W.", ".......l"]
OPERATIONS = b"\0<" + b"\0t" + b"\0>"  # F2, Ctrl+Right, F4


class BasicCheck(unittest.TestCase):
    def test_the_code_after_the_operations_paints_the_preview(self):
        for mode in (8, 9):
            with self.subTest(mode=mode):
                keys = b"8\r" + t16.paint_keys(DIAGONAL) + OPERATIONS
                editor = t16.run([str(mode)], keys)
                saved = t16.run([str(mode)], keys + b"\x1bYcode.bas\rN")
                with open(os.path.join(saved.cwd, "code.bas"), "rb") as f:
                    lines = f.read().decode("ascii").split("\r\n")[:-1]
                self.assertEqual(len(lines), 8)
                theirs, messages = basic_preview(mode, lines)
                self.assertEqual(messages, b"", "BASIC reported an error")
                self.assertEqual(theirs, t16.preview_pixels(editor, t16.GEOMETRY[mode]))


if __name__ == "__main__":
    logging.getLogger().setLevel(logging.ERROR)
    unittest.main()
