"""Painting with the pointer: presses, drags and releases on the grid, clicks on the colour
legend, and pointer events where they do nothing. Each run ends at the end of input, so the
cursor box is drawn in colour 15 around the cell under the cursor."""
import os
import unittest

import tile16_run as t16
from tile16_run import DOWN, ENTER, ESC, GEOMETRY, RIGHT
from vxrun import LEFT_BUTTON, RIGHT_BUTTON, pointer, stroke


def centre(g, r, c):
    """A pixel near the middle of grid cell (r, c)."""
    x, y = g.cell(r, c)
    return x + g.cell_w // 2, y + g.cell_h // 2


def letter_pixel(g, key):
    """A pixel inside the text cell of the key's letter in the legend: the upper row (21) holds
    colours 0 to 7, the lower (23) 8 to 15, each letter two columns after the one before."""
    colour = t16.COLOUR[key]
    row = 21 if colour < 8 else 23
    column = g.legend_column + 2 * (colour % 8)
    return (column - 1) * 8 + 3, (row - 1) * g.char_h + g.char_h // 2


def click(x, y, button=LEFT_BUTTON):
    return pointer(x, y, button) + pointer(x, y, 0)


def grid(r, g, rows):
    return {(row, col): t16.cell_state(r, g, row, col)
            for row in range(1, rows + 1) for col in range(1, 9)}


def expected_grid(rows, painted, cursor):
    return {(row, col): (painted.get((row, col), 7), (row, col) == cursor)
            for row in range(1, rows + 1) for col in range(1, 9)}


def crossed_cells(g, rows, a, b):
    """The cells that the straight path between two pixel centres passes through, found by
    walking it in small steps (an independent reading of "crossed")."""
    (x0, y0), (x1, y1) = a, b
    cells = []
    n = 4000
    for i in range(n + 1):
        x = x0 + 0.5 + (x1 - x0) * i / n
        y = y0 + 0.5 + (y1 - y0) * i / n
        # A cell owns the pixels from its cursor box's corner, one pixel above and left of it.
        col = int((x - (g.first_x - 1)) // g.step_x) + 1
        row = int((y - (g.first_y - 1)) // g.step_y) + 1
        if 1 <= row <= rows and 1 <= col <= 8 and (row, col) not in cells:
            cells.append((row, col))
    return cells


def saved_file(r, name="out.bas"):
    with open(os.path.join(r.cwd, name), "rb") as f:
        return f.read()


SAVE = ESC + b"Yout.bas\r" + b"N"


class Strokes(unittest.TestCase):
    def test_a_drag_across_a_row_paints_it_and_saves_the_keys_code(self):
        # The red brush from the legend, then a drag along row 2 through every cell.
        for mode, g in GEOMETRY.items():
            with self.subTest(mode=mode):
                points = [centre(g, 2, c) for c in range(1, 9)]
                keys = click(*letter_pixel(g, "r")) + stroke(points)
                r = t16.run([str(mode)], b"3\r" + keys)
                self.assertEqual(grid(r, g, 3),
                                 expected_grid(3, {(2, c): 4 for c in range(1, 9)}, (2, 8)))
                # Letting go showed the pattern.
                pattern = ["........", "rrrrrrrr", "........"]
                self.assertEqual(t16.preview_pixels(r, g),
                                 t16.preview_picture(g, t16.pattern_colours(pattern)))
                # The code is the code of the same pattern typed with the keys.
                by_pointer = t16.run([str(mode)], b"3\r" + keys + SAVE)
                by_keys = t16.run([str(mode)], b"3\r" + t16.paint_keys(pattern) + ENTER + SAVE)
                self.assertEqual(saved_file(by_pointer), saved_file(by_keys))
                self.assertIn(b"PATTERN$ = PATTERN$ + CHR$(0) + CHR$(0) + CHR$(255) + CHR$(0)",
                              saved_file(by_pointer))

    def test_a_brick_pattern_with_the_mouse_alone(self):
        # Red bricks in light grey mortar: the legend's r, then one drag per run of bricks; the
        # mortar rows keep the grid's light grey. Only Esc and the answers are keys.
        g = GEOMETRY[9]
        pattern = ["rrrrrrr.", "........", "rrr.rrrr", "........"]
        mouse = (click(*letter_pixel(g, "r")) + stroke([centre(g, 1, 1), centre(g, 1, 7)])
                 + stroke([centre(g, 3, 1), centre(g, 3, 3)])
                 + stroke([centre(g, 3, 5), centre(g, 3, 8)]))
        by_mouse = t16.run(["9"], b"4\r" + mouse + SAVE)
        by_keys = t16.run(["9"], b"4\r" + t16.paint_keys(pattern) + ENTER + SAVE)
        self.assertEqual(saved_file(by_mouse), saved_file(by_keys))
        shown = t16.run(["9"], b"4\r" + mouse)
        self.assertEqual(t16.preview_pixels(shown, g),
                         t16.preview_picture(g, t16.pattern_colours(pattern)))

    def test_a_fast_drag_paints_every_cell_between(self):
        g = GEOMETRY[8]
        # (start, end) pixel pairs: one move along a row, down a column, and two diagonals.
        cases = [
            (centre(g, 1, 1), centre(g, 1, 8)),
            (centre(g, 1, 3), centre(g, 6, 3)),
            (centre(g, 1, 1), centre(g, 6, 8)),
            ((g.first_x + 2, g.first_y + 40), (g.first_x + 120, g.first_y + 1)),
        ]
        for a, b in cases:
            with self.subTest(a=a, b=b):
                keys = click(*letter_pixel(g, "Y")) + stroke([a, b])
                r = t16.run(["8"], b"6\r" + keys)
                cells = crossed_cells(g, 6, a, b)
                painted = {cell: 14 for cell in cells}
                self.assertEqual(grid(r, g, 6), expected_grid(6, painted, cells[-1]))
                # No gaps: each cell painted after the first is beside one painted before it.
                for cell in cells[1:]:
                    self.assertTrue(any(abs(cell[0] - o[0]) + abs(cell[1] - o[1]) == 1
                                        for o in cells[:cells.index(cell)]), cell)

    def test_a_drag_that_leaves_the_grid_paints_only_cells(self):
        g = GEOMETRY[9]
        # From cell (1, 7) out past the right edge of the grid and back into cell (2, 8).
        out = (g.first_x + 8 * g.step_x + 30, centre(g, 1, 8)[1])
        keys = click(*letter_pixel(g, "G")) + stroke([centre(g, 1, 7), out, centre(g, 2, 8)])
        r = t16.run(["9"], b"2\r" + keys)
        self.assertEqual(grid(r, g, 2),
                         expected_grid(2, {(1, 7): 10, (1, 8): 10, (2, 8): 10}, (2, 8)))

    def test_the_right_button_paints_black_and_keeps_the_brush(self):
        g = GEOMETRY[8]
        keys = (click(*letter_pixel(g, "C")) + stroke([centre(g, 1, 1), centre(g, 1, 3)],
                                                      RIGHT_BUTTON)
                + click(*centre(g, 2, 2)))
        r = t16.run(["8"], b"2\r" + keys)
        self.assertEqual(grid(r, g, 2),
                         expected_grid(2, {(1, 1): 0, (1, 2): 0, (1, 3): 0, (2, 2): 11}, (2, 2)))

    def test_the_preview_changes_when_the_button_is_let_go(self):
        g = GEOMETRY[9]
        press = click(*letter_pixel(g, "L")) + pointer(*centre(g, 1, 1), LEFT_BUTTON)
        held = t16.run(["9"], b"1\r" + press + pointer(*centre(g, 1, 4), LEFT_BUTTON))
        self.assertEqual(grid(held, g, 1),
                         expected_grid(1, {(1, c): 9 for c in range(1, 5)}, (1, 4)))
        self.assertEqual(t16.preview_pixels(held, g), t16.preview_picture(g, [[15] * 8]))
        released = t16.run(["9"], b"1\r" + press + pointer(*centre(g, 1, 4), 0))
        self.assertEqual(t16.preview_pixels(released, g),
                         t16.preview_picture(g, [[9, 9, 9, 9, 7, 7, 7, 7]]))

    def test_a_click_paints_one_cell_as_the_arrows_and_the_key_would(self):
        g = GEOMETRY[7]
        by_pointer = t16.run(["7"], b"3\r" + click(*letter_pixel(g, "m")) + click(*centre(g, 3, 5)))
        by_keys = t16.run(["7"], b"3\r" + DOWN + DOWN + RIGHT * 4 + b"m" + ENTER)
        self.assertEqual(grid(by_pointer, g, 3), grid(by_keys, g, 3))
        self.assertEqual(t16.preview_pixels(by_pointer, g), t16.preview_pixels(by_keys, g))


class Brush(unittest.TestCase):
    def test_a_legend_letter_chooses_the_brush_and_changes_no_cell(self):
        g = GEOMETRY[8]
        plain = t16.run(["8"], b"2\r")
        for key, colour in t16.COLOUR.items():
            with self.subTest(key=key):
                x, y = letter_pixel(g, key)
                clicked = t16.run(["8"], b"2\r" + click(x, y))
                self.assertEqual(grid(clicked, g, 2), grid(plain, g, 2))
                # A box of colour 15 one pixel outside the letter's text cell.
                x0, y0 = (x // 8) * 8, (y // g.char_h) * g.char_h
                box = {clicked.pixel(xx, yy) for xx in (x0 - 1, x0 + 8)
                       for yy in range(y0 - 1, y0 + g.char_h + 1)}
                box |= {clicked.pixel(xx, yy) for yy in (y0 - 1, y0 + g.char_h)
                        for xx in range(x0 - 1, x0 + 9)}
                self.assertEqual(box, {15})
                # Everything else on the screen is as it was.
                changed = [(xx, yy) for yy in range(g.height) for xx in range(g.width)
                           if clicked.pixel(xx, yy) != plain.pixel(xx, yy)]
                self.assertTrue(all(x0 - 1 <= xx <= x0 + 8 and y0 - 1 <= yy <= y0 + g.char_h
                                    for xx, yy in changed))
                painted = t16.run(["8"], b"2\r" + click(x, y) + click(*centre(g, 2, 2)))
                self.assertEqual(t16.cell_state(painted, g, 2, 2), (colour, True))

    def test_a_second_letter_moves_the_box(self):
        g = GEOMETRY[9]
        one = t16.run(["9"], b"1\r" + click(*letter_pixel(g, "W")))
        two = t16.run(["9"], b"1\r" + click(*letter_pixel(g, "b")) + click(*letter_pixel(g, "W")))
        self.assertEqual(one.snap["pixels"], two.snap["pixels"])

    def test_before_a_letter_the_brush_is_the_last_colour_key_or_light_grey(self):
        g = GEOMETRY[8]
        cases = [
            # Black with the right button first, so that light grey shows when painted over.
            (stroke([centre(g, 1, 1)], RIGHT_BUTTON) + click(*centre(g, 1, 1)), {(1, 1): 7}),
            (b"r" + click(*centre(g, 1, 3)), {(1, 1): 4, (1, 3): 4}),
            (b"rB" + click(*centre(g, 1, 3)), {(1, 1): 8, (1, 3): 8}),
            # Once a letter is clicked, the colour keys no longer change the brush.
            (click(*letter_pixel(g, "g")) + b"R" + click(*centre(g, 1, 3)),
             {(1, 1): 12, (1, 3): 2}),
        ]
        for keys, painted in cases:
            with self.subTest(keys=keys):
                r = t16.run(["8"], b"1\r" + keys)
                last = max(painted, key=lambda cell: cell[1])
                self.assertEqual(grid(r, g, 1), expected_grid(1, painted, last))

    def test_the_box_stays_for_the_next_pattern(self):
        g = GEOMETRY[8]
        x, y = letter_pixel(g, "c")
        first = t16.run(["8"], b"1\r" + click(x, y))
        again = t16.run(["8"], b"1\r" + click(x, y) + ESC + b"N" + b"Y" + b"1\r")
        self.assertEqual(again.snap["pixels"], first.snap["pixels"])


class NothingElse(unittest.TestCase):
    def test_the_pointer_elsewhere_changes_nothing(self):
        g = GEOMETRY[8]
        blank_between_letters = (letter_pixel(g, "b")[0] + 8, letter_pixel(g, "b")[1])
        points = [(0, 0), (g.width - 1, g.height - 1), (g.first_x - 3, g.first_y + 2),
                  (g.first_x + 8 * g.step_x + 2, g.first_y + 2),
                  (g.first_x + 2, g.first_y + 2 * g.step_y + 1),
                  (400, 80), blank_between_letters, (g.width + 50, 10), (700, 900)]
        noise = b"".join(click(x, y) for x, y in points)
        # The right button on a letter, a stroke from outside the grid into it, a release
        # without a press, a move with no button.
        noise += click(*letter_pixel(g, "r"), RIGHT_BUTTON)
        noise += stroke([(g.first_x - 10, g.first_y + 2), centre(g, 1, 3)])
        noise += pointer(*centre(g, 1, 2), 0)
        keys = b"2\r" + b"r" + RIGHT + b"Y" + ENTER
        plain = t16.run(["8"], keys)
        noisy = t16.run(["8"], keys[:3] + noise + keys[3:] + noise)
        self.assertEqual(noisy.snap, plain.snap)

    def test_the_pointer_at_the_prompts_and_the_code_screen_changes_nothing(self):
        g = GEOMETRY[9]
        # Where the grid's cells and the legend are on the editor screen, among others.
        noise = (click(20, 20) + click(*centre(g, 1, 1)) + click(300, 100, RIGHT_BUTTON)
                 + click(*letter_pixel(g, "r")))
        # The height prompt, the save question, the file name, the new-pattern question, and
        # the height prompt of the next cycle.
        prompts = [b"2", b"\r" + b"r" + ESC, b"Y", b"out", b".bas", b"\r", b"Y", b"1"]
        plain = t16.run(["9"], b"".join(prompts) + b"\r")
        noisy = t16.run(["9"], noise + b"".join(k + noise for k in prompts) + b"\r")
        self.assertEqual(noisy.snap, plain.snap)
        self.assertEqual(saved_file(noisy), saved_file(plain))


if __name__ == "__main__":
    unittest.main()
