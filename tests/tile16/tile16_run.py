"""Helpers of the TILE16 tests: runs, key scripts, and the pixels that the screen geometry of
tests/support/screens.py gives cells, cursor box and preview."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import screens  # noqa: E402
import vxrun  # noqa: E402
from vxrun import DOWN, ENTER, ESC, F1, HOME, LEFT, RIGHT, UP  # noqa: E402,F401

COLOUR = screens.TILE16_COLOUR
TITLE = screens.TITLE["tile16"]
GEOMETRY = screens.TILE16_GEOMETRY
BAR_ROWS = screens.TILE16_BAR_ROWS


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
