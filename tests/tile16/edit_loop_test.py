"""The editing loop: where the cursor box goes, what the colour keys paint, what the preview
shows. Each run ends at the end of input with the editor on the screen; the cursor box is then
drawn in colour 15 around the cell under the cursor (the blink starts over after every key)."""
import unittest

import tile16_run as t16
from tile16_run import DOWN, ENTER, F1, GEOMETRY, HOME, LEFT, RIGHT, UP


def grid_state(r, g, rows):
    """Per cell: (inside colour, whether the cursor box is around it), read from the screen."""
    return {(row, col): t16.cell_state(r, g, row, col)
            for row in range(1, rows + 1) for col in range(1, 9)}


class CursorAndColourKeys(unittest.TestCase):
    # Mode, height, keys, cell under the cursor at the end, painted cells {cell: colour}.
    CASES = [
        (8, 1, UP, (1, 1), {}),
        (8, 1, DOWN, (1, 1), {}),
        (9, 3, UP, (3, 1), {}),
        (9, 3, DOWN, (2, 1), {}),
        (9, 3, DOWN * 3, (1, 1), {}),
        (7, 2, LEFT, (1, 8), {}),
        (7, 2, LEFT + LEFT, (1, 7), {}),
        (7, 2, RIGHT * 7, (1, 8), {}),
        (7, 2, RIGHT * 8, (1, 1), {}),
        (8, 2, DOWN + LEFT + RIGHT + RIGHT, (2, 2), {}),
        (8, 1, b"r", (1, 1), {(1, 1): 4}),
        (8, 1, b"rr", (1, 1), {(1, 1): 4}),
        (8, 2, b"r" + RIGHT + DOWN + b"r", (2, 2), {(1, 1): 4, (2, 2): 4}),
        (9, 2, b"Yb", (1, 1), {(1, 1): 0}),
        (7, 14, UP + b"W" + LEFT + b"B", (14, 8), {(14, 1): 15, (14, 8): 8}),
        # Keys that are no colour key, arrow, Enter or Esc change nothing.
        (8, 2, b"5x " + HOME + F1 + b"\0Q", (1, 1), {}),
    ]

    def test_cases(self):
        for mode, rows, keys, cursor, painted in self.CASES:
            with self.subTest(mode=mode, rows=rows, keys=keys):
                g = GEOMETRY[mode]
                r = t16.run([str(mode)], f"{rows}\r".encode() + keys)
                self.assertEqual(r.status, 2)
                expected = {cell: (painted.get(cell, 7), cell == cursor)
                            for cell in grid_state(r, g, rows)}
                self.assertEqual(grid_state(r, g, rows), expected)
                # Only Enter changes the preview.
                self.assertEqual(t16.preview_pixels(r, g), t16.preview_picture(g, [[15] * 8]))

    def test_colour_fill_keeps_the_rim_in_every_mode(self):
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                r = t16.run([str(mode)], b"2\r" + b"c" + DOWN + RIGHT + RIGHT)
                self.assertEqual(t16.cell_pixels(r, g, 1, 1), t16.cell_picture(g, 3, 0))
                self.assertEqual(t16.cell_pixels(r, g, 2, 3), t16.cell_picture(g, 7, 15))

    def test_every_colour_key(self):
        keys = "blgcrmywBLGCRMYW"
        r = t16.run(["9"], b"2\r" + t16.paint_keys([keys[:8], keys[8:]]))
        g = GEOMETRY[9]
        state = grid_state(r, g, 2)
        self.assertEqual([state[(1, c)][0] for c in range(1, 9)] +
                         [state[(2, c)][0] for c in range(1, 9)], list(range(16)))

    def test_enter_shows_the_pattern_painted_so_far(self):
        g = GEOMETRY[8]
        pattern = ["r.......", ".Y......"]
        r = t16.run(["8"], b"2\r" + t16.paint_keys(pattern) + ENTER + b"W")
        self.assertEqual(t16.preview_pixels(r, g),
                         t16.preview_picture(g, t16.pattern_colours(pattern)))


if __name__ == "__main__":
    unittest.main()
