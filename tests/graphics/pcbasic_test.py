#!/usr/bin/python3
"""Holds our tile fill against PC-BASIC's PAINT, pixel for pixel over the whole screen.

Each case is painted twice: by paint_probe (our drawing and fill, given as the first argument)
and by PC-BASIC, a GW-BASIC compatible interpreter, run as a black box through its Python API.
Both open the editors' preview viewport (cleared to 0, framed one pixel outside), draw the case's
boxes, and paint from the viewport's point (1, 1) with the mode's default foreground as border,
and with PAINT's fourth argument, the background string, where the case gives one.

PC-BASIC's plain VIEW anchors tiles to the viewport; VIEW SCREEN anchors them to the screen, as
ours are, so the cases use VIEW SCREEN. Its LINE -STEP counts from the last point, so both
corners are always written in full. It reports errors as text in its output stream, so any output
fails the case, but for "Illegal function call" where our probe refuses the background too.

Exit status: 0 when every case agrees, 1 when one does not, 2 when a case cannot be run, 77 when
PC-BASIC cannot be imported.
"""

import concurrent.futures
import io
import os
import random
import subprocess
import sys

SKIP = 77
ILLEGAL = "Illegal function call"

# Mode: viewport corners of the editors' preview, frame colour, tile bytes a row, border (the
# mode's default foreground), colours.
MODES = {
    1: ((180, 24, 300, 160), 2, 1, 3, 4),
    2: ((320, 24, 622, 160), 1, 1, 1, 2),
    7: ((180, 24, 300, 120), 2, 4, 15, 16),
    8: ((320, 24, 600, 140), 2, 4, 15, 16),
    9: ((320, 42, 600, 270), 2, 4, 15, 16),
}

# Cases where PC-BASIC paints otherwise than our fill must, by name, with why ours is right.
# None so far.
KNOWN_DIFFERENCES = {}


class Case:
    def __init__(self, name, mode, tile, boxes=(), background=None):
        self.name = name
        self.mode = mode
        self.tile = list(tile)
        self.boxes = list(boxes)  # (x1, y1, x2, y2, colour, filled)
        self.background = None if background is None else list(background)
        assert 1 <= len(self.tile) <= 255 and all(0 <= b <= 255 for b in self.tile), name

    @property
    def viewport(self):
        return MODES[self.mode][0]

    def probe_input(self):
        x1, y1, x2, y2 = self.viewport
        lines = [f"mode {self.mode}", f"viewport {x1} {y1} {x2} {y2}",
                 f"frame {MODES[self.mode][1]}", "tile " + " ".join(map(str, self.tile))]
        for bx1, by1, bx2, by2, colour, filled in self.boxes:
            kind = "filled" if filled else "outline"
            lines.append(f"box {bx1} {by1} {bx2} {by2} {colour} {kind}")
        if self.background is not None:
            lines.append("background " + " ".join(map(str, self.background)))
        return "\n".join(lines) + "\n"

    def basic_statements(self):
        x1, y1, x2, y2 = self.viewport
        statements = [f"SCREEN {self.mode}",
                      f"VIEW SCREEN ({x1},{y1})-({x2},{y2}),0,{MODES[self.mode][1]}"]
        for bx1, by1, bx2, by2, colour, filled in self.boxes:
            statements.append(f"LINE ({bx1},{by1})-({bx2},{by2}),{colour},{'BF' if filled else 'B'}")
        statements += string_statements("P$", self.tile)
        if self.background is None:
            statements.append(f"PAINT ({x1 + 1},{y1 + 1}),P$")
        else:
            statements += string_statements("B$", self.background)
            statements.append(f"PAINT ({x1 + 1},{y1 + 1}),P$,{MODES[self.mode][3]},B$")
        return statements


def string_statements(variable, data):
    statements = [f'{variable}=""']
    for start in range(0, len(data), 16):
        chunk = "+".join(f"CHR$({b})" for b in data[start:start + 16])
        statements.append(f"{variable}={variable}+{chunk}")
    return statements


def rows_of(mode, count, rng):
    """A tile of `count` rows of random bytes."""
    return [rng.randrange(256) for _ in range(count * MODES[mode][2])]


def solid_row(mode, colour):
    """The bytes of a tile row of one colour."""
    bytes_per_row = MODES[mode][2]
    if bytes_per_row == 4:
        return [255 if colour & (1 << plane) else 0 for plane in range(4)]
    if mode == 1:
        return [colour * 0b01010101]
    return [255 if colour else 0]


def band(mode, y_top, y_bottom, colour_of_line):
    """Full-width lines of the viewport in the colours a tile gives them."""
    x1, _, x2, _ = MODES[mode][0]
    return [(x1, y, x2, y, colour_of_line(y), True) for y in range(y_top, y_bottom + 1)]


def cases():
    rng = random.Random(1985)
    found = []
    for mode in MODES:
        bytes_per_row = MODES[mode][2]
        border = MODES[mode][3]
        colours = MODES[mode][4]
        x1, y1, x2, y2 = MODES[mode][0]
        for count in range(1, 17):
            found.append(Case(f"mode {mode}, {count} random rows", mode, rows_of(mode, count, rng)))
        found.append(Case(f"mode {mode}, all ones", mode, [255] * bytes_per_row))
        found.append(Case(f"mode {mode}, only zero bytes", mode, [0] * (3 * bytes_per_row)))
        found.append(Case(f"mode {mode}, zero rows between", mode,
                          rows_of(mode, 1, rng) + [0] * (2 * bytes_per_row) + rows_of(mode, 1, rng)
                          + [0] * bytes_per_row))
        found.append(Case(f"mode {mode}, 17 bytes", mode, [rng.randrange(1, 256) for _ in range(17)]))
        found.append(Case(f"mode {mode}, border colour rows", mode,
                          solid_row(mode, border) + rows_of(mode, 2, rng) + solid_row(mode, border)))
        for n in range(3):
            length = rng.randrange(1, 256 if bytes_per_row == 4 else 65)
            found.append(Case(f"mode {mode}, random {length} bytes #{n}", mode,
                              [rng.randrange(256) for _ in range(length)]))

        # Runs that painting leaves unchanged. A tile of two solid rows and full-width lines
        # already in those colours: the fill stops on the first of them.
        first, second = (1, 2) if mode == 1 else (4, 1) if colours == 16 else (1, 0)
        two_rows = solid_row(mode, first) + solid_row(mode, second)
        line_colour = lambda y, a=first, b=second: a if y % 2 == 0 else b
        if mode != 2:
            found.append(Case(f"mode {mode}, cut off by an unchanged band", mode, two_rows,
                              band(mode, y1 + 30, y1 + 33, line_colour)))
            found.append(Case(f"mode {mode}, start run unchanged carries both ways", mode,
                              two_rows, band(mode, y1 + 1, y1 + 1, line_colour)))
        else:
            # In mode 2 the only colour besides 0 is the border: a band of border pixels where
            # the tile has its 1s leaves runs of 0 that the tile paints 0 again, on a row that
            # is not all zero bytes.
            posts = [(x, y1 + 30, x, y1 + 31, 1, False) for x in range(x1, x2 + 1) if x % 8 == 0]
            found.append(Case("mode 2, cut off by an unchanged band", 2, [0x80], posts))
        # A wall of the border colour from the top down to a band right of it: the fill goes
        # down the left, round below the band, and the band keeps it out of the part above.
        if colours == 16:
            wall = [(x1 + 60, y1, x1 + 60, y1 + 33, border, False)]
            right_band = [(x1 + 61, y, x2, y, line_colour(y), True) for y in range(y1 + 30, y1 + 34)]
            found.append(Case(f"mode {mode}, unchanged band beside a wall", mode, two_rows,
                              wall + right_band))
        # Random walls and patches, some in the tile's own colours.
        for n in range(2):
            tile = rows_of(mode, rng.randrange(1, 9), rng)
            boxes = []
            for _ in range(rng.randrange(3, 12)):
                bx1, bx2 = sorted(rng.randrange(x1 - 5, x2 + 6) for _ in range(2))
                by1, by2 = sorted(rng.randrange(y1 - 5, y2 + 6) for _ in range(2))
                filled = rng.random() < 0.4
                colour = rng.randrange(colours) if filled else border
                boxes.append((bx1, by1, bx2, by2, colour, filled))
            found.append(Case(f"mode {mode}, random boxes #{n}", mode, tile, boxes))
        found += background_cases(mode)
    return found


def background_cases(mode):
    """PAINT's fourth argument: which unchanged runs it lets the fill past, and the tiles that
    BASIC refuses it with (rows named by letter: a and b two solid rows, z a row of zero bytes)."""
    x1, y1, _, _ = MODES[mode][0]
    first, second = (1, 2) if mode == 1 else (4, 1) if MODES[mode][4] == 16 else (1, 0)
    rows = {"a": solid_row(mode, first), "b": solid_row(mode, second), "z": solid_row(mode, 0)}
    tile_of = lambda letters: [byte for letter in letters for byte in rows[letter]]
    line_colour = lambda y: first if y % 2 == 0 else second
    band_of_both = band(mode, y1 + 30, y1 + 33, line_colour)
    found = []
    if mode != 2:
        # The band's lines of the background row carry the fill on, the others still stop it.
        for name in ("a", "b"):
            found.append(Case(f"mode {mode}, background {name} through an unchanged band", mode,
                              tile_of("ab"), band_of_both, rows[name]))
        # A background of another row: are zero rows still passed over unchanged?
        found.append(Case(f"mode {mode}, zero rows with another background", mode, tile_of("za"),
                          (), rows["b"]))
        # Only the background's first row counts, completed by zero bytes.
        found.append(Case(f"mode {mode}, background of two rows", mode, tile_of("ab"),
                          band_of_both, rows["a"] + rows["b"]))
        found.append(Case(f"mode {mode}, background of one byte", mode, tile_of("ab"),
                          band_of_both, rows["a"][:1]))
    # Illegal function call: three rows in a row equal to the background's first row, a tile
    # of one or two rows read as repeated; or allowed.
    for letters in ("a", "aa", "ab", "aab", "baa", "aaa", "abaa", "baaa", "aabaa", "zzz"):
        background = "z" if letters == "zzz" else "a"
        found.append(Case(f"mode {mode}, tile {letters} with background {background}", mode,
                          tile_of(letters), (), rows[background]))
    found.append(Case(f"mode {mode}, empty background", mode, tile_of("zzz"), (), []))
    return found


def run_probe(probe, case):
    result = subprocess.run([probe], input=case.probe_input(), capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"paint_probe failed: {result.stderr.strip()}")
    if result.stdout.strip() == ILLEGAL:
        return None
    lines = result.stdout.split("\n")
    width, height = map(int, lines[0].split())
    return width, height, [[int(c, 16) for c in line] for line in lines[1:1 + height]]


def run_basic(case):
    import logging
    import pcbasic
    # It warns on every start that it has no 14- or 16-pixel font; the pixels do not depend on it.
    logging.getLogger().setLevel(logging.ERROR)
    output = io.BytesIO()
    with pcbasic.Session(video="vga", input_streams=None, output_streams=[output]) as session:
        for statement in case.basic_statements():
            session.execute(statement)
        pixels = session.get_pixels()
    printed = output.getvalue().decode("cp437", "replace").strip()
    if printed == ILLEGAL and case.background is not None:
        return None
    if printed:
        raise RuntimeError(f"PC-BASIC printed {printed!r}")
    return [list(row) for row in pixels]


def check(probe, case):
    """Returns (case name, None) when both agree, else (case name, a short description)."""
    try:
        probed = run_probe(probe, case)
        theirs = run_basic(case)
    except Exception as error:  # reported with the case, the others still run
        return case.name, f"could not run: {error}"
    if probed is None or theirs is None:
        if probed is None and theirs is None:
            return case.name, None
        refuses = "ours" if probed is None else "PC-BASIC"
        return case.name, f"only {refuses} refuses the background ({ILLEGAL})"
    width, height, ours = probed
    if len(theirs) != height or any(len(row) != width for row in theirs):
        return case.name, f"PC-BASIC's screen is not {width} x {height}"
    differences = [(x, y, ours[y][x], theirs[y][x]) for y in range(height) for x in range(width)
                   if ours[y][x] != theirs[y][x]]
    if not differences:
        return case.name, None
    shown = ", ".join(f"({x},{y}) ours {a} PC-BASIC {b}" for x, y, a, b in differences[:6])
    return case.name, f"{len(differences)} pixels differ, first {shown}"


def main():
    if len(sys.argv) != 2:
        print("usage: pcbasic_test.py PAINT_PROBE", file=sys.stderr)
        return 2
    try:
        import pcbasic  # noqa: F401
    except ImportError as error:
        print(f"skipped: PC-BASIC cannot be imported ({error}); install python3-pcbasic")
        return SKIP
    probe = sys.argv[1]
    all_cases = cases()
    workers = min(len(all_cases), os.cpu_count() or 1)
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
        results = list(pool.map(check, [probe] * len(all_cases), all_cases))
    mismatched = failed = 0
    for name, problem in results:
        if problem is None:
            if name in KNOWN_DIFFERENCES:
                print(f"now agrees: {name} (listed as a known difference)")
        elif problem.startswith("could not run"):
            print(f"FAILED {name}: {problem}")
            failed += 1
        elif name in KNOWN_DIFFERENCES:
            print(f"known difference: {name}: {problem}\n  {KNOWN_DIFFERENCES[name]}")
        else:
            print(f"MISMATCH {name}: {problem}")
            mismatched += 1
    agreed = sum(1 for _, problem in results if problem is None)
    print(f"{agreed} of {len(results)} cases paint the same pixels in PC-BASIC")
    return 1 if mismatched else 2 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
