"""TILE4's editor screen and editing keys, run headless: each script stops before Esc, so the
run ends at end of input (status 2) and the snapshot shows the editor."""
import unittest

from tile4_run import (DOWN, ENTER, LEFT, RIGHT, SPACE, UP, GEOMETRY, cell_colours,
                       expected_editor, expected_preview, pattern_keys, preview_pixels,
                       prompt_keys, run, screen_differences, tile_of)


def editor(mode, rows, keys=b"", palette=0, answer=None):
    r = run([str(mode)], prompt_keys(mode, answer or rows, palette) + keys)
    assert r.status == 2, r.stderr
    assert r.snap["mode"] == mode, r.snap["mode"]
    return r


class EditorScreen(unittest.TestCase):
    def test_initial_screen(self):
        # (mode, rows answered, rows shown): mode 1 takes at most 10 rows.
        cases = [(1, 3, 3), (1, 1, 1), (1, 10, 10), (1, 16, 10), (2, 1, 1), (2, 5, 5),
                 (2, 16, 16)]
        for mode, answer, rows in cases:
            with self.subTest(mode=mode, answer=answer):
                r = editor(mode, rows, answer=answer)
                # The cursor box stands at once around the leftmost cell of row 1, in the
                # colour that Space continues from: 3 in mode 1, the frame colour 1 in mode 2.
                want = expected_editor(mode, rows, b"\xff", cursor=(1, 1),
                                       cursor_colour=GEOMETRY[mode]["initial"])
                text_colour = GEOMETRY[mode]["initial"]
                self.assertEqual(screen_differences(r, want, text_colour), [])

    def test_screen_after_edits_and_enter(self):
        cases = [
            (1, [[3, 0, 1, 2], [2, 2, 2, 2], [1, 1, 1, 1]], [198, 170, 85]),
            (2, [[1, 0, 1, 0, 1, 0, 1, 0], [0, 1, 0, 1, 0, 1, 0, 1], [1, 1, 1, 1, 0, 0, 0, 0]],
             [170, 85, 240]),
        ]
        for mode, grid, tile in cases:
            with self.subTest(mode=mode):
                self.assertEqual(list(tile_of(mode, grid)), tile)
                r = editor(mode, len(grid), pattern_keys(mode, grid) + ENTER)
                cells = {(i + 1, k + 1): c for i, row in enumerate(grid) for k, c in enumerate(row)}
                # After Enter the box blinks in the frame colour: 2 in mode 1, 1 in mode 2.
                n = GEOMETRY[mode]["cells"]
                want = expected_editor(mode, len(grid), bytes(tile), cells=cells,
                                       cursor=(len(grid), n), cursor_colour=GEOMETRY[mode]["frame"])
                self.assertEqual(screen_differences(r, want, GEOMETRY[mode]["initial"]), [])

    def test_preview_is_anchored_to_the_screen(self):
        # The top line y = 24 shows tile row 24 mod rows; 10 rows and 5 rows do not divide 24.
        cases = [(1, [[k % 4 for k in range(r, r + 4)] for r in range(10)]),
                 (2, [[1 if k == r else 0 for k in range(8)] for r in range(5)])]
        for mode, grid in cases:
            with self.subTest(mode=mode):
                r = editor(mode, len(grid), pattern_keys(mode, grid) + ENTER)
                self.assertEqual(preview_pixels(r, mode),
                                 expected_preview(mode, tile_of(mode, grid)))

    def test_rows_of_zero_bytes_still_fill(self):
        for mode, grid in [(1, [[0, 0, 0, 0], [3, 3, 0, 0]]), (2, [[0] * 8, [0] * 8, [1] + [0] * 7])]:
            with self.subTest(mode=mode):
                r = editor(mode, len(grid), pattern_keys(mode, grid) + ENTER)
                self.assertEqual(preview_pixels(r, mode),
                                 expected_preview(mode, tile_of(mode, grid)))


class SpaceCycle(unittest.TestCase):
    def test_cycle(self):
        # (mode, keys, {(row, k): inside colour expected}); the rims keep the initial colour.
        cases = [
            (1, SPACE, {(1, 1): 2}),
            (1, SPACE * 2, {(1, 1): 1}),
            (1, SPACE * 3, {(1, 1): 0}),
            (1, SPACE * 4, {(1, 1): 3}),
            (1, SPACE * 5, {(1, 1): 2}),
            # The cycle runs on from cell to cell.
            (1, SPACE + RIGHT + SPACE, {(1, 1): 2, (1, 2): 1}),
            (1, SPACE + RIGHT + SPACE + DOWN + SPACE, {(1, 1): 2, (1, 2): 1, (2, 2): 0}),
            # After Enter the next Space continues from the frame colour 2, so it gives 1.
            (1, SPACE * 3 + ENTER + RIGHT + SPACE, {(1, 1): 0, (1, 2): 1}),
            (1, SPACE + ENTER + SPACE, {(1, 1): 1}),
            (2, SPACE, {(1, 1): 0}),
            (2, SPACE * 2, {(1, 1): 1}),
            (2, SPACE + RIGHT + SPACE + RIGHT + SPACE, {(1, 1): 0, (1, 2): 1, (1, 3): 0}),
            (2, SPACE + ENTER + RIGHT + SPACE, {(1, 1): 0, (1, 2): 0}),
        ]
        for mode, keys, want in cases:
            with self.subTest(mode=mode, keys=keys):
                r = editor(mode, 2, keys)
                g = GEOMETRY[mode]
                for row in (1, 2):
                    for k in range(1, g["cells"] + 1):
                        self.assertEqual(cell_colours(r, mode, row, k),
                                         (g["initial"], want.get((row, k), g["initial"])),
                                         "cell %d of row %d" % (k, row))


class Cursor(unittest.TestCase):
    def test_arrows_wrap(self):
        # Space marks where the cursor went; rows and columns wrap independently.
        cases = [
            (2, 3, LEFT, (1, 8)),
            (2, 3, RIGHT, (1, 2)),
            (2, 3, RIGHT * 8, (1, 1)),
            (2, 3, RIGHT * 9, (1, 2)),
            (2, 3, LEFT * 2, (1, 7)),
            (2, 3, UP, (3, 1)),
            (2, 3, DOWN, (2, 1)),
            (2, 3, DOWN * 3, (1, 1)),
            (2, 3, LEFT + UP, (3, 8)),
            (2, 1, UP, (1, 1)),
            (2, 1, DOWN * 2, (1, 1)),
            (1, 2, LEFT, (1, 4)),
            (1, 2, RIGHT * 4, (1, 1)),
            (1, 2, UP + RIGHT * 3, (2, 4)),
        ]
        for mode, rows, moves, (row, k) in cases:
            with self.subTest(mode=mode, rows=rows, moves=moves):
                r = editor(mode, rows, moves + SPACE)
                g = GEOMETRY[mode]
                changed = [(rr, kk) for rr in range(1, rows + 1) for kk in range(1, g["cells"] + 1)
                           if cell_colours(r, mode, rr, kk)[1] != g["initial"]]
                self.assertEqual(changed, [(row, k)])
                # The box came back at once around the same cell, in the new colour (the
                # first Space makes it 2 in mode 1, 0 in mode 2 and so unseen).
                x, y = GEOMETRY[mode]["first_x"] + g["pitch"] * (k - 1), 24 + 8 * (row - 1)
                self.assertEqual(r.pixel(x - 1, y - 1), 2 if mode == 1 else 0)

    def test_other_keys_change_nothing(self):
        others = b"a\x08\t\0;\0G\0Q9"
        for mode in (1, 2):
            with self.subTest(mode=mode):
                plain = editor(mode, 3, RIGHT)
                with_others = editor(mode, 3, RIGHT + others)
                self.assertEqual(with_others.snap["pixels"], plain.snap["pixels"])


if __name__ == "__main__":
    unittest.main()
