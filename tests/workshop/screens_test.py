"""The workshop seen on the screen, in headless runs with snapshots: the key help over the
editor and back, the label of mirrored drawing, TILE4's mouse stepping a cell through every
colour, and a whole run of flips, rolls and turns undone back to the start."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "tile16"))
sys.path.insert(0, os.path.join(HERE, "..", "tile4"))
import tile16_run as t16  # noqa: E402
import tile4_run as t4  # noqa: E402
import vxrun  # noqa: E402
from vxrun import DOWN, ENTER, ESC, RIGHT, SPACE, pointer, stroke  # noqa: E402

F1, F2, F4, F6 = b"\0;", b"\0<", b"\0>", b"\0@"
UNDO, REDO = b"\x08", b"\x19"
CTRL_RIGHT = b"\0t"
HOME = b"\0G"


def shown_text(run):
    """The text written on the final screen, as the headless host prints it."""
    return run.stdout.decode("cp437")


def codes(run):
    """The CHR$ terms of a code screen, in order."""
    text = "".join(run.snap["text"])
    return [int(n) for n in re.findall(r"CHR\$\((\d+)\)", text)]


def tile16_code(rows):
    """TILE16's code bytes of a grid of colour numbers: four plane bytes a row."""
    out = []
    for row in rows:
        for plane in range(4):
            out.append(sum(((c >> plane) & 1) << (7 - i) for i, c in enumerate(row)))
    return out


# (program, argument, the answers that lead to the editor screen, keys that paint something)
EDITORS = [
    ("tile16", "7", b"3\r", b"r\0MY\0P" + ENTER),
    ("tile16", "8", b"2\r", b"G\0M\0Mb" + ENTER),
    ("tile16", "9", b"4\r", b"W\0PL" + ENTER),
    ("tile4", "1", b"3\r1\r", SPACE + RIGHT + SPACE + SPACE + ENTER),
    ("tile4", "2", b"2\r", SPACE + DOWN + SPACE + ENTER),
]


def editor_run(program, argument, keys):
    r = vxrun.run(program, [argument], keys)
    assert r.status == 2, r.stderr
    return r


class KeyHelp(unittest.TestCase):
    def test_help_and_back_leaves_the_editor_as_it_was(self):
        for program, argument, answers, paint in EDITORS:
            with self.subTest(program=program, mode=argument):
                before = editor_run(program, argument, answers + paint)
                shown = editor_run(program, argument, answers + paint + F1)
                self.assertIn(program.upper() + " keys", shown_text(shown))
                self.assertNotEqual(shown.snap["pixels"], before.snap["pixels"])
                # Any key goes back, an extended one whole, and does nothing else.
                for key in (b"x", ESC, HOME, F1):
                    after = editor_run(program, argument, answers + paint + F1 + key)
                    self.assertEqual(after.snap, before.snap, key)
                # The editor goes on as before: the same keys after it give the same screen.
                more = RIGHT + (SPACE if program == "tile4" else b"c") + ENTER
                helped = answers + paint + F1 + b"x" + more
                self.assertEqual(editor_run(program, argument, helped).snap,
                                 editor_run(program, argument, answers + paint + more).snap)


class MirrorLabel(unittest.TestCase):
    def test_the_label_names_the_mirror_while_it_is_on(self):
        labels = ["Mirror left-right", "Mirror top-bottom", "Mirror both ways"]
        for program, argument, answers, paint in EDITORS:
            with self.subTest(program=program, mode=argument):
                plain = editor_run(program, argument, answers + paint)
                for times, label in enumerate(labels, 1):
                    r = editor_run(program, argument, answers + paint + F6 * times)
                    self.assertEqual(shown_text(r).split("\n")[24].strip(), label)
                    # Nothing else of the screen changed: only text row 25 differs.
                    h = len(r.snap["pixels"]) // 25
                    self.assertEqual(r.snap["pixels"][:24 * h], plain.snap["pixels"][:24 * h])
                # Off again: the screen is as it was without the key.
                self.assertEqual(editor_run(program, argument, answers + paint + F6 * 4).snap,
                                 plain.snap)


def centre(mode, row, k):
    x, y = t4.cell_origin(mode, row, k)
    return x + t4.GEOMETRY[mode]["width"] // 2, y + 3


def inside(r, mode, row, k):
    return t4.cell_colours(r, mode, row, k)[1]


class Tile4Mouse(unittest.TestCase):
    def test_clicks_step_one_cell_through_every_colour_and_back(self):
        steps = {1: [2, 1, 0, 3, 2], 2: [0, 1, 0, 1, 0]}
        for mode, colours in steps.items():
            for clicks in range(1, 6):
                with self.subTest(mode=mode, clicks=clicks):
                    keys = t4.prompt_keys(mode, 2) + stroke([centre(mode, 1, 2)]) * clicks
                    r = editor_run("tile4", str(mode), keys)
                    self.assertEqual(inside(r, mode, 1, 2), colours[clicks - 1])
                    # The preview shows it, and the cursor box blinks in the cycle's colour,
                    # which the mouse left alone.
                    grid = [[t4.GEOMETRY[mode]["initial"]] * t4.GEOMETRY[mode]["cells"]
                            for _ in range(2)]
                    grid[0][1] = colours[clicks - 1]
                    self.assertEqual(t4.preview_pixels(r, mode),
                                     t4.expected_preview(mode, t4.tile_of(mode, grid)))
                    x, y = t4.cell_origin(mode, 1, 2)
                    self.assertEqual(r.pixel(x - 1, y - 1), t4.GEOMETRY[mode]["initial"])
        # Four clicks in mode 1: four different colours.
        seen = {inside(editor_run("tile4", "1", t4.prompt_keys(1, 1)
                                  + stroke([centre(1, 1, 1)]) * n), 1, 1, 1) for n in range(1, 5)}
        self.assertEqual(seen, {0, 1, 2, 3})

    def test_a_drag_after_clicks_paints_the_pressed_cells_colour(self):
        # Two clicks make cell 1 colour 1; a drag from it to cell 4 steps it to 0 and gives 0 to
        # every cell it crosses. The right button gives colour 0 too.
        keys = t4.prompt_keys(1, 2) + stroke([centre(1, 1, 1)]) * 2
        r = editor_run("tile4", "1", keys + stroke([centre(1, 1, 1), centre(1, 1, 4)]))
        self.assertEqual([inside(r, 1, 1, k) for k in range(1, 5)], [0, 0, 0, 0])
        r = editor_run("tile4", "1", keys + stroke([centre(1, 2, 2), centre(1, 2, 3)],
                                                   vxrun.RIGHT_BUTTON))
        self.assertEqual([inside(r, 1, 2, k) for k in range(1, 5)], [3, 0, 0, 3])

    def test_mouse_and_space_mixed(self):
        # The mouse leaves the cycle where Space left it: Space gives 2, a click 1 (after the
        # cell's 2), Space on the next cell 1, a click on that one 0, and Space 0 after 1.
        keys = (t4.prompt_keys(1, 1) + SPACE + stroke([centre(1, 1, 1)]) + RIGHT + SPACE
                + stroke([centre(1, 1, 2)]) + RIGHT + SPACE)
        r = editor_run("tile4", "1", keys)
        self.assertEqual([inside(r, 1, 1, k) for k in range(1, 5)], [1, 0, 0, 3])
        self.assertEqual(r.pixel(*[v - 1 for v in t4.cell_origin(1, 1, 3)]), 0)


class WholeRun(unittest.TestCase):
    DIAGONAL = ["W.......", ".W......", "..W.....", "...W....", "....W...", ".....W..",
                "......W.", ".......W"]

    def test_flip_roll_turn_undo_redo(self):
        diagonal = t16.pattern_colours(self.DIAGONAL)
        flipped = [row[::-1] for row in diagonal]
        rolled = [row[-1:] + row[:-1] for row in flipped]
        turned = [[rolled[7 - c][r] for c in range(8)] for r in range(8)]
        start = b"8\r" + t16.paint_keys(self.DIAGONAL)
        ops = F2 + CTRL_RIGHT + F4 + UNDO + REDO
        r = t16.run(["8"], start + ops + ESC)
        self.assertEqual(codes(r), tile16_code(turned))
        # Each step undone in turn: the turn, the roll, the flip, then the eight cells.
        for undone, want in [(1, rolled), (2, flipped), (3, diagonal)]:
            r = t16.run(["8"], start + ops + UNDO * undone + ESC)
            self.assertEqual(codes(r), tile16_code(want), undone)
        fresh = t16.pattern_colours(["........"] * 8)
        r = t16.run(["8"], start + ops + UNDO * 11 + ESC)
        self.assertEqual(codes(r), tile16_code(fresh))


if __name__ == "__main__":
    unittest.main()
