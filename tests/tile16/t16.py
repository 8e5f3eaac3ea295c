"""Helpers of the TILE16 tests: key scripts, the expected screen geometry and pattern pixels.

The geometry below is what the editor screen must show, written down once for the tests; the
tests compare snapshots of headless runs with it.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import vxrun  # noqa: E402
from vxrun import DOWN, ENTER, ESC, F1, HOME, LEFT, RIGHT, UP  # noqa: E402,F401

# The colour keys and their colour numbers.
COLOUR = {"b": 0, "l": 1, "g": 2, "c": 3, "r": 4, "m": 5, "y": 6, "w": 7,
          "B": 8, "L": 9, "G": 10, "C": 11, "R": 12, "M": 13, "Y": 14, "W": 15}

TITLE = " Vextra Utilities for Basic       EGA/VGA PATTERNS"


class Geometry:
    def __init__(self, **kw):
        self.__dict__.update(kw)

    def cell(self, r, c):
        """Top-left corner of grid cell (row r, column c), both from 1."""
        return (self.first_x + (c - 1) * self.step_x, self.first_y + (r - 1) * self.step_y)


GEOMETRY = {
    7: Geometry(width=320, height=200, char_h=8, columns=40, limit=14,
                h_line=(10, 310), v_lines=(148, 150), v_to=199, labels=(4, 25),
                first_x=45, first_y=24, cell_w=9, cell_h=7, box=(10, 8), step_x=10, step_y=8,
                number_column=3, preview=(180, 24, 300, 120), legend_column=2,
                # Where the bar tile stays visible after the trim: x1, x2, then the y ranges of
                # the upper and lower bar. Bars' area: x 3..132, y 150..155 and 188..193.
                bars=(3, 132, (150, 155), (188, 193)), bar_tile=(4, 130, (151, 153), (190, 192)),
                help=[(17, 21, "\x18 \x19 \x1a \x1b Move cursor"), (19, 21, "LETTER Change color"),
                      (21, 21, "ENTER  Show pattern"), (23, 21, "   ESC    Saves")]),
    8: Geometry(width=640, height=200, char_h=8, columns=80, limit=16,
                h_line=(10, 620), v_lines=(300, 302), v_to=199, labels=(13, 53),
                first_x=83, first_y=24, cell_w=14, cell_h=7, box=(15, 8), step_x=16, step_y=8,
                number_column=8, preview=(320, 24, 600, 140), legend_column=10,
                bars=(63, 200, (154, 158), (186, 190)), bar_tile=(64, 198, (155, 156), (188, 189)),
                help=[(21, 43, "\x18 \x19 \x1a \x1b............ Move cursor"),
                      (22, 43, "COLORED LETTER.... Change Color"),
                      (23, 43, "ENTER............. Show pattern"),
                      (24, 43, "ESC...................... Saves")]),
    9: Geometry(width=640, height=350, char_h=14, columns=80, limit=16,
                h_line=(20, 620), v_lines=(300, 302), v_to=349, labels=(13, 53),
                first_x=83, first_y=42, cell_w=14, cell_h=12, box=(15, 14), step_x=16, step_y=14,
                number_column=8, preview=(320, 42, 600, 270), legend_column=10,
                bars=(63, 200, (272, 277), (326, 331)), bar_tile=(64, 198, (273, 276), (327, 330)),
                help=[(21, 43, "\x18 \x19 \x1a \x1b............ Move cursor"),
                      (22, 43, "COLORED LETTER.... Change Color"),
                      (23, 43, "ENTER............. Show pattern"),
                      (24, 43, "ESC...................... Saves")]),
}

# The bars' tile, by screen row mod 3 and x mod 8.
BAR_ROWS = [[7, 7, 4, 4, 7, 7, 4, 4], [15, 15, 4, 4, 15, 15, 4, 4], [15, 15, 4, 4, 15, 15, 4, 4]]


# Every run works in a folder of its own below this one, which goes when the tests end.
_RUNS = tempfile.TemporaryDirectory(prefix="tile16-tests-")


def run(args, keys, cwd=None):
    """Runs tile16 headless with the keys, in `cwd` or in a new empty folder."""
    return vxrun.run("tile16", args, keys, cwd=cwd or tempfile.mkdtemp(dir=_RUNS.name))


def paint_keys(rows):
    """Keys that paint a pattern from the top-left cell, row after row.

    rows: one string of 8 colour keys per pattern row ('.' leaves a cell alone). Eight Rights
    bring the cursor back to the leftmost cell of its row; Down goes to the next row.
    """
    keys = b""
    for row in rows:
        assert len(row) == 8
        for key in row:
            if key != ".":
                keys += key.encode()
            keys += RIGHT
        keys += DOWN
    return keys


def pattern_colours(rows):
    """The colour numbers of a painted pattern; unpainted cells are colour 7."""
    return [[7 if k == "." else COLOUR[k] for k in row] for row in rows]


def glyph_mask(snap_run, row, column, char_h, colour):
    """The pixels of text cell (row, column) of a graphics screen that have the colour."""
    x0, y0 = (column - 1) * 8, (row - 1) * char_h
    return tuple(tuple(snap_run.pixel(x0 + dx, y0 + dy) == colour for dx in range(8))
                 for dy in range(char_h))


def cell_values(snap_run, row, column, char_h):
    """The set of pixel values in text cell (row, column)."""
    x0, y0 = (column - 1) * 8, (row - 1) * char_h
    return {snap_run.pixel(x0 + dx, y0 + dy) for dy in range(char_h) for dx in range(8)}


def hexdigit(n):
    return "0123456789ABCDEF"[n]


def cell_picture(g, inner, ring):
    """Expected pixels of a grid cell and of the cursor box drawn around it, as rows of hex
    digits: the box (from one pixel above and left of the cell, with the mode's box size) in
    colour `ring`, the cell's rim in colour 7, its inside `inner`, the gap between them 0."""
    box_w, box_h = g.box
    rows = []
    for dy in range(-1, box_h):
        line = ""
        for dx in range(-1, box_w):
            if dx in (-1, box_w - 1) or dy in (-1, box_h - 1):
                line += hexdigit(ring)
            elif dx >= g.cell_w or dy >= g.cell_h:
                line += "0"
            elif dx in (0, g.cell_w - 1) or dy in (0, g.cell_h - 1):
                line += "7"
            else:
                line += hexdigit(inner)
        rows.append(line)
    return rows


def cell_pixels(snap_run, g, r, c):
    """The pixels of grid cell (r, c) and of the cursor box's place around it."""
    x, y = g.cell(r, c)
    box_w, box_h = g.box
    return snap_run.pixels(x - 1, y - 1, x - 1 + box_w, y - 1 + box_h)


def preview_picture(g, colours):
    """Expected pixels of the preview with its border: the tile anchored to the screen (row
    y mod R, pixel x mod 8) inside, colour 2 on the ring outside."""
    x1, y1, x2, y2 = g.preview
    rows = []
    for y in range(y1 - 1, y2 + 2):
        line = ""
        for x in range(x1 - 1, x2 + 2):
            inside = x1 <= x <= x2 and y1 <= y <= y2
            line += hexdigit(colours[y % len(colours)][x % 8]) if inside else "2"
        rows.append(line)
    return rows


def preview_pixels(snap_run, g):
    x1, y1, x2, y2 = g.preview
    return snap_run.pixels(x1 - 1, y1 - 1, x2 + 1, y2 + 1)


def assert_text_row(test, snap_run, row, segments):
    """Row `row` of a text screen holds the segments (text, foreground) from column 1 on, each
    on background 0, and blanks after them."""
    column = 1
    for text, fg in segments:
        for ch in text:
            test.assertEqual(snap_run.cell(row, column)[:3], (ch, fg, 0),
                             f"row {row}, column {column}")
            column += 1
    test.assertEqual(snap_run.row(row)[column - 1:].strip(), "", f"row {row} after the text")


def cell_state(snap_run, g, r, c):
    """(what the cell shows, whether the cursor box is around it): the cell's pixels must be a
    rim of colour 7 around one colour; the box is there when its whole outline is colour 15.
    (Neighbouring boxes share an outline row or column, so a part of an outline says nothing.)"""
    x, y = g.cell(r, c)
    box_w, box_h = g.box
    inner = snap_run.pixel(x + 2, y + 2)
    own = snap_run.pixels(x, y, x + g.cell_w - 1, y + g.cell_h - 1)
    expected = [row[1:1 + g.cell_w] for row in cell_picture(g, inner, 0)[1:1 + g.cell_h]]
    outline = {snap_run.pixel(xx, yy) for xx in (x - 1, x - 1 + box_w)
               for yy in range(y - 1, y + box_h)}
    outline |= {snap_run.pixel(xx, yy) for yy in (y - 1, y - 1 + box_h)
                for xx in range(x - 1, x + box_w)}
    return (inner if own == expected else ("not a cell", own)), outline == {15}
