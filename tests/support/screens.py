"""What the editors' screens must show, written down once for every Python test.

The numbers and texts here are the editors' documented screens, written out again rather than
read from the programs, so that a wrong number in a program shows as a failure.
"""

# Row 1 of every text screen of each editor.
TITLE = {
    "tile16": " Vextra Utilities for Basic       EGA/VGA PATTERNS",
    "tile4": " Vextra Utilities for Basic       CGA PATTERNS",
}

# The usage screen's two lines that name the program and its modes.
_USAGE_OWN = {
    "tile16": ("          TILE16  screenmode",
               "screenmode   Your choice of the following modes: 7-8-9-11-12"),
    "tile4": ("          TILE4  screenmode", "screenmode   Your choice of mode 1 or 2"),
}


def usage(program):
    """(row, text, foreground) of the usage screen below the title bar; background 0."""
    syntax, modes = _USAGE_OWN[program]
    return [
        (3, "Create patterns at the push of a button. All code needed to add the patterns", 6),
        (4, "to your .BAS program can optionally be saved to disk.", 6),
        (6, "\u2550" * 80, 11),
        (8, "Syntax:", 15),
        (9, syntax, 7),
        (11, "Options:", 15),
        (13, modes, 7),
    ]


def assert_title_bar(test, run, program):
    """Row 1 holds the program's title in blue on cyan (background 11 shows as 3), all 80
    cells in the bar's colours."""
    test.assertEqual(run.row(1), TITLE[program].ljust(80))
    for c in range(1, 81):
        test.assertEqual(run.cell(1, c)[1:], (1, 3, 0), f"title bar column {c}")


def assert_usage_screen(test, run, program):
    """The whole usage screen: the title bar, the rows in their colours, every other row
    empty, the cursor below the last line."""
    test.assertEqual(run.status, 0, run.stderr)
    test.assertIsNotNone(run.snap, "no snapshot")
    test.assertEqual(run.snap["mode"], 0)
    assert_title_bar(test, run, program)
    for r, text, fg in usage(program):
        test.assertEqual(run.row(r), text.ljust(80), f"row {r}")
        for c in range(1, len(text) + 1):
            test.assertEqual(run.cell(r, c)[1:], (fg, 0, 0), f"row {r} column {c}")
    for r in (2, 5, 7, 10, 12) + tuple(range(14, 26)):
        test.assertEqual(run.row(r).strip(), "", f"row {r} should be empty")
    test.assertEqual(run.snap["cursor"], [14, 1])


# TILE16's colour keys and their colour numbers.
TILE16_COLOUR = {"b": 0, "l": 1, "g": 2, "c": 3, "r": 4, "m": 5, "y": 6, "w": 7,
                 "B": 8, "L": 9, "G": 10, "C": 11, "R": 12, "M": 13, "Y": 14, "W": 15}


class Geometry:
    def __init__(self, **kw):
        self.__dict__.update(kw)

    def cell(self, r, c):
        """Top-left corner of grid cell (row r, column c), both from 1."""
        return (self.first_x + (c - 1) * self.step_x, self.first_y + (r - 1) * self.step_y)


_WIDE_HELP = [(21, 43, "\x18 \x19 \x1a \x1b............ Move cursor"),
              (22, 43, "COLORED LETTER.... Change Color"),
              (23, 43, "ENTER............. Show pattern"),
              (24, 43, "ESC...................... Saves")]

# TILE16's editor screen per mode.
TILE16_GEOMETRY = {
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
                help=_WIDE_HELP),
    9: Geometry(width=640, height=350, char_h=14, columns=80, limit=16,
                h_line=(20, 620), v_lines=(300, 302), v_to=349, labels=(13, 53),
                first_x=83, first_y=42, cell_w=14, cell_h=12, box=(15, 14), step_x=16, step_y=14,
                number_column=8, preview=(320, 42, 600, 270), legend_column=10,
                bars=(63, 200, (272, 277), (326, 331)), bar_tile=(64, 198, (273, 276), (327, 330)),
                help=_WIDE_HELP),
}

# TILE16's bars' tile, by screen row mod 3 and x mod 8.
TILE16_BAR_ROWS = [[7, 7, 4, 4, 7, 7, 4, 4], [15, 15, 4, 4, 15, 15, 4, 4],
                   [15, 15, 4, 4, 15, 15, 4, 4]]

# TILE4's editor screen per mode: cells per row, x of the first cell, pitch, cell width and
# height, initial colour, preview corners, frame colour, rule and divider positions.
TILE4_GEOMETRY = {
    1: dict(cells=4, first_x=55, pitch=10, width=9, height=7, initial=3,
            preview=(180, 24, 300, 160), frame=2, rule_end=310, dividers=(158, 160),
            box=(-1, -1, 9, 7), repaint=(1, 1, 7, 5), screen=(320, 200)),
    2: dict(cells=8, first_x=80, pitch=16, width=14, height=7, initial=1,
            preview=(320, 24, 622, 160), frame=1, rule_end=620, dividers=(300, 302),
            box=(-1, -1, 14, 7), repaint=(1, 1, 12, 5), screen=(640, 200)),
}
