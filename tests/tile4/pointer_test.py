"""Painting with the pointer in TILE4: a press on a cell gives it the colour that follows its own
in the cycle; a drag gives every cell it crosses the colour the pressed cell got; letting go
shows the pattern, as Enter does, and leaves the colour Space goes on from as the keys left it;
anything else the pointer does changes nothing."""
import os
import unittest

from tile4_run import (ENTER, ESC, GEOMETRY, RIGHT, SPACE, cell_colours, cell_origin,
                       code_line, expected_preview, pattern_keys, preview_pixels, prompt_keys,
                       run, tile_of)
from vxrun import pointer, stroke


def centre(mode, row, k):
    x, y = cell_origin(mode, row, k)
    return x + GEOMETRY[mode]["width"] // 2, y + 3


def editor(mode, rows, keys):
    r = run([str(mode)], prompt_keys(mode, rows) + keys)
    assert r.status == 2, r.stderr
    return r


def insides(r, mode, rows):
    return [[cell_colours(r, mode, row, k)[1] for k in range(1, GEOMETRY[mode]["cells"] + 1)]
            for row in range(1, rows + 1)]


class Strokes(unittest.TestCase):
    def test_a_drag_gives_every_cell_the_first_cells_colour(self):
        # (mode, rows, cells of the stroke, colours of the grid afterwards)
        cases = [
            # Mode 1 starts the cycle at 3: the press gives 2, and so does every cell dragged.
            (1, 2, [(1, 1), (1, 4)], [[2, 2, 2, 2], [3, 3, 3, 3]]),
            # A fast move down a column and back up along the diagonal.
            (1, 4, [(1, 2), (4, 2), (1, 4)], [[3, 2, 3, 2], [3, 2, 2, 2], [3, 2, 2, 3],
                                              [3, 2, 3, 3]]),
            (2, 2, [(2, 8), (2, 1)], [[1] * 8, [0] * 8]),
        ]
        for mode, rows, cells, want in cases:
            with self.subTest(mode=mode, cells=cells):
                r = editor(mode, rows, stroke([centre(mode, *c) for c in cells]))
                self.assertEqual(insides(r, mode, rows), want)
                # Letting go showed the pattern; the cursor box is at the last cell, in the
                # colour the cycle stands at for Space, as the keys left it (3 in mode 1, 1 in
                # mode 2).
                self.assertEqual(preview_pixels(r, mode), expected_preview(mode, tile_of(mode, want)))
                x, y = cell_origin(mode, *cells[-1])
                self.assertEqual(r.pixel(x - 1, y - 1), GEOMETRY[mode]["initial"])

    def test_the_same_code_as_with_the_keys(self):
        grid = [[0, 0, 0, 0, 0, 0, 0, 0], [1, 1, 1, 0, 1, 1, 1, 0]]
        # Row 1 by one drag (the cycle gives 0 first), then a click on two cells of row 2 (the
        # preview leaves the cycle at 1, so each click gives 0).
        strokes = stroke([centre(2, 1, 1), centre(2, 1, 8)])
        for k in (4, 8):
            strokes += stroke([centre(2, 2, k)])
        r = editor(2, 2, strokes + ESC)
        keys = editor(2, 2, pattern_keys(2, grid) + ENTER + ESC)
        self.assertEqual(insides(editor(2, 2, strokes), 2, 2), grid)
        self.assertIn(code_line(tile_of(2, grid)), [row.rstrip() for row in r.snap["text"]])
        self.assertEqual(r.snap["text"], keys.snap["text"])

    def test_the_preview_waits_for_the_release(self):
        held = editor(1, 1, pointer(*centre(1, 1, 1), 1) + pointer(*centre(1, 1, 3), 1))
        self.assertEqual(insides(held, 1, 1), [[2, 2, 2, 3]])
        self.assertEqual(preview_pixels(held, 1), expected_preview(1, b"\xff"))
        # Space goes on from where the keys left the cycle, 3: on the next cell it gives 2.
        more = editor(1, 1, pointer(*centre(1, 1, 1), 1) + pointer(*centre(1, 1, 3), 1)
                      + RIGHT + SPACE)
        self.assertEqual(insides(more, 1, 1), [[2, 2, 2, 2]])


class NothingElse(unittest.TestCase):
    def test_the_pointer_elsewhere_changes_nothing(self):
        for mode in (1, 2):
            with self.subTest(mode=mode):
                w, h = GEOMETRY[mode]["screen"]
                x, y = cell_origin(mode, 1, 1)
                points = [(0, 0), (w - 1, h - 1), (x - 5, y + 2), (x + 2, y + 8 * 2 + 1),
                          (w - 20, 100), (w + 10, 10)]
                noise = b"".join(pointer(px, py, 1) + pointer(px, py, 0) for px, py in points)
                # A release with no press, a stroke from outside.
                noise += pointer(*centre(mode, 1, 3), 0)
                noise += stroke([(x - 8, y + 2), centre(mode, 1, 2)])
                keys = SPACE + RIGHT + SPACE + ENTER
                plain = editor(mode, 2, keys)
                noisy = run([str(mode)], noise + prompt_keys(mode, 2) + noise + keys + noise)
                self.assertEqual(noisy.snap, plain.snap)


if __name__ == "__main__":
    unittest.main()
