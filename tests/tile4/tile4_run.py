"""Helpers of the TILE4 tests: runs, key scripts, and the pixels that the screen geometry of
tests/support/screens.py gives cells, cursor box and preview."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import screens  # noqa: E402
import vxrun  # noqa: E402
from vxrun import DOWN, ENTER, ESC, LEFT, RIGHT, SPACE, UP  # noqa: E402,F401

TITLE = screens.TITLE["tile4"]
GEOMETRY = screens.TILE4_GEOMETRY


def assert_title_bar(test, r):
    screens.assert_title_bar(test, r, "tile4")


def assert_text(test, r, row, column, text, fg):
    """text stands at (row, column) in foreground fg on black."""
    test.assertEqual(r.row(row)[column - 1:column - 1 + len(text)], text, "row %d" % row)
    for i in range(len(text)):
        test.assertEqual(r.cell(row, column + i)[1:3], (fg, 0), "row %d column %d" % (row, column + i))


def run(args=("2",), keys=b"", cwd=None):
    return vxrun.run("tile4", list(args), keys, cwd=cwd)


def prompt_keys(mode, rows, palette=0):
    """The answers that lead from the start to the editor screen."""
    keys = str(rows).encode() + ENTER
    if mode == 1:
        keys += str(palette).encode() + ENTER
    return keys


def cell_origin(mode, row, k):
    """Top-left pixel of cell k (from 1 at the left) of grid row `row` (from 1)."""
    g = GEOMETRY[mode]
    return g["first_x"] + g["pitch"] * (k - 1), 24 + 8 * (row - 1)


def cell_pixels(run_, mode, row, k):
    """The cell's filled rectangle as rows of hex digits."""
    g = GEOMETRY[mode]
    x, y = cell_origin(mode, row, k)
    return run_.pixels(x, y, x + g["width"] - 1, y + g["height"] - 1)


def cell_colours(run_, mode, row, k):
    """(rim colour, inside colour) of a cell; the rim must be one colour all round."""
    g = GEOMETRY[mode]
    rect = cell_pixels(run_, mode, row, k)
    rim = set(rect[0] + rect[-1] + "".join(line[0] + line[-1] for line in rect))
    inside = set("".join(line[1:-1] for line in rect[1:-1]))
    assert len(rim) == 1 and len(inside) == 1, (rim, inside)
    assert len(rect) == g["height"] and len(rect[0]) == g["width"]
    return int(rim.pop(), 16), int(inside.pop(), 16)


def tile_colour(mode, tile, x, y):
    """The colour the tile gives the absolute pixel (x, y): anchored to the screen."""
    byte = tile[y % len(tile)]
    if mode == 1:
        return (byte >> (6 - 2 * (x % 4))) & 3
    return (byte >> (7 - x % 8)) & 1


def expected_preview(mode, tile):
    """Rows of hex digits of the preview with its frame, as the tile fills it."""
    x1, y1, x2, y2 = GEOMETRY[mode]["preview"]
    frame = "%X" % GEOMETRY[mode]["frame"]
    rows = [frame * (x2 - x1 + 3)]
    for y in range(y1, y2 + 1):
        rows.append(frame + "".join("%X" % tile_colour(mode, tile, x, y)
                                    for x in range(x1, x2 + 1)) + frame)
    rows.append(frame * (x2 - x1 + 3))
    return rows


def preview_pixels(run_, mode):
    """The preview with its frame, from the snapshot."""
    x1, y1, x2, y2 = GEOMETRY[mode]["preview"]
    return run_.pixels(x1 - 1, y1 - 1, x2 + 1, y2 + 1)


def code_line(tile):
    return "PATTERN$ = " + " + ".join("CHR$(%d)" % b for b in tile)


NEXT_COLOUR = {1: {3: 2, 2: 1, 1: 0, 0: 3}, 2: {1: 0, 0: 1}}


def pattern_keys(mode, grid):
    """Keys that give the cells of the grid (rows of colours, leftmost first) from a fresh
    editor screen, walking row after row and pressing Space until each cell has its colour."""
    g = GEOMETRY[mode]
    current = 3 if mode == 1 else 1
    keys = b""
    for r, row in enumerate(grid):
        if r > 0:
            keys += RIGHT + DOWN  # from the rightmost cell round to the leftmost, one row down
        for k, target in enumerate(row):
            if k > 0:
                keys += RIGHT
            colour = g["initial"]
            while colour != target:
                current = NEXT_COLOUR[mode][current]
                colour = current
                keys += SPACE
    return keys


def tile_of(mode, grid):
    """The tile bytes of a grid: the leftmost cell in the most significant bits."""
    out = []
    for row in grid:
        byte = 0
        for colour in row:
            byte = byte * (4 if mode == 1 else 2) + colour
        out.append(byte)
    return bytes(out)


def legend(mode):
    """(row, column, text) of the key legend."""
    arrows = "\x18 \x19 \x1a \x1b"
    if mode == 1:
        return [(16, 1, arrows + " Move cursor"), (18, 1, "SPACEBAR    Change"),
                (20, 1, "ENTER  Show pattern"), (22, 1, "   ESC    Saves")]
    return [(21, 4, arrows + "........... Move cursor"),
            (22, 1, "   SPACEBAR......... Change Color"),
            (23, 1, "   ENTER...........  Show pattern"),
            (24, 1, "   ESC..................... Saves")]


def editor_texts(mode, rows):
    """(row, column, text) of everything written on the editor screen."""
    heads = [(1, 4, "Pattern Bytes"), (1, 25, "Pattern View")] if mode == 1 else \
        [(1, 13, "Pattern Bytes"), (1, 53, "Pattern View")]
    label_column = 4 if mode == 1 else 8
    labels = [(r + 3, label_column, "%2d:" % r) for r in range(1, rows + 1)]
    return heads + labels + legend(mode)


INK = -1  # a pixel of a written character: 0 or the text colour


def expected_editor(mode, rows, tile, cells=None, cursor=(1, 1), cursor_colour=None):
    """The whole editor screen as a grid of pixel values, INK where a character's glyph lies.

    cells maps (row, k) to the colour of a cell's inside (default: the initial colour); the
    cursor box stands around the cell `cursor` in `cursor_colour` (None: not drawn)."""
    g = GEOMETRY[mode]
    width, height = g["screen"]
    px = [[0] * width for _ in range(height)]
    for x in range(0, g["rule_end"] + 1):
        px[10][x] = 1
    for d in g["dividers"]:
        for y in range(height):
            px[y][d] = 1
    for row, col, text in editor_texts(mode, rows):
        for i, ch in enumerate(text):
            if ch != " ":
                x0, y0 = 8 * (col - 1 + i), 8 * (row - 1)
                for y in range(y0, y0 + 8):
                    for x in range(x0, x0 + 8):
                        px[y][x] = INK
    cells = cells or {}
    for r in range(1, rows + 1):
        for k in range(1, g["cells"] + 1):
            x0, y0 = cell_origin(mode, r, k)
            for y in range(y0, y0 + g["height"]):
                for x in range(x0, x0 + g["width"]):
                    rim = y in (y0, y0 + g["height"] - 1) or x in (x0, x0 + g["width"] - 1)
                    px[y][x] = g["initial"] if rim else cells.get((r, k), g["initial"])
    if cursor_colour is not None:
        x0, y0 = cell_origin(mode, *cursor)
        bx1, by1, bx2, by2 = g["box"]
        for x in range(x0 + bx1, x0 + bx2 + 1):
            px[y0 + by1][x] = px[y0 + by2][x] = cursor_colour
        for y in range(y0 + by1, y0 + by2 + 1):
            px[y][x0 + bx1] = px[y][x0 + bx2] = cursor_colour
    x1, y1, _, _ = g["preview"]
    for dy, line in enumerate(expected_preview(mode, tile)):
        for dx, digit in enumerate(line):
            px[y1 - 1 + dy][x1 - 1 + dx] = int(digit, 16)
    return px


def screen_differences(run_, expected, text_colour, limit=8):
    """Where the snapshot differs from the expected grid: a list of readable notes, empty when
    they agree. Every character cell with INK must show some ink, all of it in text_colour."""
    notes = []
    inked = {}
    for y, line in enumerate(expected):
        got = run_.snap["pixels"][y]
        for x, want in enumerate(line):
            value = int(got[x], 16)
            if want == INK:
                if value not in (0, text_colour):
                    notes.append("(%d,%d) is %d inside a character" % (x, y, value))
                inked.setdefault((x // 8, y // 8), False)
                if value == text_colour:
                    inked[(x // 8, y // 8)] = True
            elif value != want:
                notes.append("(%d,%d) is %d, not %d" % (x, y, value, want))
            if len(notes) >= limit:
                return notes
    for (cx, cy), has_ink in sorted(inked.items()):
        if not has_ink:
            notes.append("text row %d column %d shows no character" % (cy + 1, cx + 1))
    return notes[:limit]
