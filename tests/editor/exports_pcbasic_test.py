"""The exports and the PAINT check held against a real BASIC (python3-pcbasic, a black box).

- basic and data with their options: the numbered lines MERGEd into a program that paints a box
  give the same pixels as the editors' own lines run as they are.
- --check: for each pair of area and border colour, PC-BASIC paints the same box; the pairs it
  leaves unlike the tile, and the first line that differs, are those the check lists, and the
  background string the check names fixes it in PC-BASIC too, or is refused there with
  "Illegal function call" where the check says so.
"""
import gc
import io
import logging
import os
import re
import subprocess
import sys
import tempfile
import unittest
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import vxrun  # noqa: E402

try:
    import pcbasic
except ImportError:
    print("python3-pcbasic is not installed; skipping the BASIC check", file=sys.stderr)
    sys.exit(77)

# Mode: program, default border (the mode's foreground), bytes a tile row, colours.
MODES = {7: ("tile16", 15, 4, 16), 8: ("tile16", 15, 4, 16), 9: ("tile16", 15, 4, 16),
         1: ("tile4", 3, 1, 4), 2: ("tile4", 1, 1, 2)}
# The check's box: its inside from (8, rows) on, 64 x 48 pixels.
BOX_W, BOX_H = 64, 48


def solid(mode, colour):
    if MODES[mode][2] == 4:
        return [255 if colour & (1 << plane) else 0 for plane in range(4)]
    return [colour * 0b01010101] if mode == 1 else [255 if colour else 0]


def pattern_text(tile):
    return ("P$ = " + " + ".join(f"CHR$({b})" for b in tile) + "\r\n").encode()


def export(mode, *args, tile):
    program = MODES[mode][0]
    result = subprocess.run([os.path.join(vxrun.BIN, program), *args, "--mode", str(mode), "-"],
                            input=pattern_text(tile), capture_output=True, timeout=60,
                            env=dict(os.environ, VEXTRA_DISPLAY="headless"))
    assert result.returncode == 0 and not result.stderr, result.stderr
    return result.stdout.decode()


class Basic:
    """A PC-BASIC session on a folder of its own; what it printed is its errors."""

    def __init__(self, folder):
        self.out = io.BytesIO()
        self.session = pcbasic.Session(video="vga", input_streams=None, output_streams=[self.out],
                                       devices={"C:": folder}, current_device="C:")

    def __enter__(self):
        self.session.__enter__()
        return self

    def __exit__(self, *exc):
        self.session.__exit__(*exc)
        gc.collect()

    def run(self, *statements):
        for statement in statements:
            self.session.execute(statement)

    def printed(self):
        return self.out.getvalue().decode("cp437", "replace").strip()

    def pixels(self, x1, y1, x2, y2):
        rows = self.session.get_pixels()
        return [tuple(rows[y][x1:x2 + 1]) for y in range(y1, y2 + 1)]


def quiet():
    logging.getLogger().setLevel(logging.ERROR)
    warnings.simplefilter("ignore", ResourceWarning)


class Lines(unittest.TestCase):
    # Per mode a tile; the box painted from (20, 20) to (140, 90) with the mode's border.
    TILES = {9: solid(9, 4) + [204, 204, 255, 0] + solid(9, 15) + [1, 2, 4, 8],
             8: [170, 85, 255, 0, 0, 0, 0, 0, 15, 240, 15, 240],
             7: [204, 204, 255, 0],
             1: [0x1B, 0xE4, 0x55, 0xFF],
             2: [0x81, 0x42, 0x24, 0x18, 0xFF]}
    OPTIONS = [
        ["--export", "basic", "--numbers", "1000", "--name", "P$"],
        ["--export", "basic", "--numbers", "100,5", "--hex", "--name", "W.1$"],
        ["--export", "data", "--numbers", "2000", "--name", "P$"],
        ["--export", "data", "--numbers", "300,1", "--hex", "--name", "D$"],
    ]

    def painted(self, mode, variable, program=None, direct=None):
        """The box after PAINT with the variable: either MERGE the numbered lines into a program
        that sets the mode and paints, or run unnumbered lines as they are."""
        border = MODES[mode][1]
        paint = [f"LINE (19,19)-(141,91),{border},B", f"PAINT (20,20),{variable},{border}"]
        with tempfile.TemporaryDirectory() as folder, Basic(folder) as basic:
            if program is not None:
                with open(os.path.join(folder, "MAIN.BAS"), "wb") as f:
                    f.write(f"10 SCREEN {mode}\r\n65000 {': '.join(paint)}: END\r\n".encode())
                with open(os.path.join(folder, "OURS.BAS"), "wb") as f:
                    f.write(program.encode())
                basic.run('LOAD "MAIN.BAS"', 'MERGE "OURS.BAS"', "RUN")
            else:
                basic.run(f"SCREEN {mode}", *direct, *paint)
            self.assertEqual(basic.printed(), "", "BASIC reported an error")
            return basic.pixels(19, 19, 141, 91)

    def test_numbered_lines_merged_paint_as_the_editors_lines(self):
        quiet()
        for mode, tile in self.TILES.items():
            own = export(mode, "--export", "basic", tile=tile).split("\r\n")[:-1]
            expected = self.painted(mode, "PATTERN$", direct=own)
            # The box is not blank: the pattern's own colours are in it.
            self.assertGreater(len({p for row in expected for p in row}), 1)
            for options in self.OPTIONS:
                with self.subTest(mode=mode, options=options):
                    program = export(mode, *options, tile=tile)
                    variable = options[options.index("--name") + 1]
                    self.assertEqual(self.painted(mode, variable, program=program), expected)

    def test_unnumbered_lines_with_a_name_and_hex(self):
        quiet()
        for mode in (9, 1):
            tile = self.TILES[mode]
            own = export(mode, "--export", "basic", tile=tile).split("\r\n")[:-1]
            lines = export(mode, "--export", "basic", "--hex", "--name", "Q.2$",
                           tile=tile).split("\r\n")[:-1]
            with self.subTest(mode=mode):
                self.assertEqual(self.painted(mode, "Q.2$", direct=lines),
                                 self.painted(mode, "PATTERN$", direct=own))


ROW = re.compile(r"^(\d+) [a-z ]+?  +([\d, -]+?)  +(stops after|holes from) line (\d+) "
                 r"\(row (\d+)\)  +(.*)$")


def numbers(ranges):
    found = []
    for part in ranges.split(", "):
        first, _, last = part.partition("-")
        found += range(int(first), int(last or first) + 1)
    return found


def chr_bytes(statement):
    return [int(n, 0) for n in re.findall(r"CHR\$\((\d+)\)", statement)]


class Check(unittest.TestCase):
    # name: mode, tile rows (bytes).
    PATTERNS = {
        # A solid white row: painting over white stops there, and the white
        # row as the background fixes it.
        "white row": (9, solid(9, 4) + solid(9, 15) + [204, 204, 255, 0]),
        # Three white rows in a row: the background that would fix it is refused.
        "three white rows": (8, solid(8, 15) * 3 + solid(8, 1)),
        # Border-coloured pixels in every row, and a uniform row of light grey.
        "border pixels": (7, [204, 204, 255, 0, 128, 128, 128, 128] + solid(7, 7)),
        "mode 1": (1, [0xFF, 0x1B, 0x55]),
        "mode 2": (2, [0xFF, 0x80]),
    }

    def basic_box(self, basic, mode, tile, area, border, background):
        """Paints the check's box in PC-BASIC: the first line unlike the tile (from 0), or -1;
        None when PC-BASIC refuses the background."""
        per_row = MODES[mode][2]
        rows = (len(tile) + per_row - 1) // per_row
        left, top = 8, rows
        chrs = lambda data: "+".join(f"CHR$({b})" for b in data)  # noqa: E731
        basic.out.seek(0)
        basic.out.truncate()
        basic.run(f"LINE ({left - 1},{top - 1})-({left + BOX_W},{top + BOX_H}),{border},BF",
                  f"LINE ({left},{top})-({left + BOX_W - 1},{top + BOX_H - 1}),{area},BF",
                  f"T$={chrs(tile)}")
        if background is None:
            basic.run(f"PAINT ({left},{top}),T$,{border}")
        else:
            basic.run(f"B$={chrs(background)}", f"PAINT ({left},{top}),T$,{border},B$")
        printed = basic.printed()
        if printed == "Illegal function call":
            return None
        self.assertEqual(printed, "")
        box = basic.pixels(left, top, left + BOX_W - 1, top + BOX_H - 1)
        for line, row in enumerate(box):
            tile_row = tile[(top + line) % rows * per_row:][:per_row]
            tile_row += [0] * (per_row - len(tile_row))
            expected = [tile_colour(mode, tile_row, left + x) for x in range(BOX_W)]
            if list(row) != expected:
                return line
        return -1

    def test_the_check_agrees_with_pcbasic(self):
        quiet()
        for name, (mode, tile) in self.PATTERNS.items():
            report = export(mode, "--check", tile=tile)
            listed = {}
            for line in report.split("\n"):
                match = ROW.match(line)
                if match:
                    for border in numbers(match.group(2)):
                        listed[(int(match.group(1)), border)] = match
            failing = len(listed)
            last = ("no trap" if failing == 0 else "1 pair fails" if failing == 1
                    else f"{failing} pairs fail")
            self.assertTrue(report.endswith(f"\n{last}\n"), report)
            # Every pair the check lists, and of the others those with a few borders (PC-BASIC
            # takes a while over each).
            colours = MODES[mode][3]
            borders = range(colours) if colours < 16 else (0, 4, 7, 15)
            pairs = sorted(set(listed) | {(a, b) for a in range(colours) for b in borders if a != b})
            with tempfile.TemporaryDirectory() as folder, Basic(folder) as basic:
                basic.run(f"SCREEN {mode}")
                for area, border in pairs:
                    with self.subTest(pattern=name, area=area, border=border):
                        first = self.basic_box(basic, mode, tile, area, border, None)
                        match = listed.get((area, border))
                        self.assertEqual(first >= 0, match is not None, report)
                        if match is None:
                            continue
                        stops = match.group(3) == "stops after"
                        line = int(match.group(4))  # from 1
                        self.assertEqual(first, line if stops else line - 1)
                        fix = match.group(6)
                        if fix.startswith("B$ = "):
                            self.assertEqual(self.basic_box(basic, mode, tile, area, border,
                                                            chr_bytes(fix)), -1)
                        elif fix.startswith("none: B$ = "):
                            self.assertIsNone(self.basic_box(basic, mode, tile, area, border,
                                                             chr_bytes(fix)))
            if name == "white row":
                self.assertIn((15, 0), listed)
                self.assertTrue(listed[(15, 0)].group(6).startswith(
                    "B$ = CHR$(255) + CHR$(255) + CHR$(255) + CHR$(255)"), report)
            if name == "three white rows":
                self.assertTrue(listed[(15, 0)].group(6).startswith("none: B$ = "), report)


def tile_colour(mode, row, x):
    if MODES[mode][2] == 4:
        return sum(((row[plane] >> (7 - x % 8)) & 1) << plane for plane in range(4))
    if mode == 1:
        return (row[0] >> (6 - 2 * (x % 4))) & 3
    return (row[0] >> (7 - x % 8)) & 1


if __name__ == "__main__":
    unittest.main()
