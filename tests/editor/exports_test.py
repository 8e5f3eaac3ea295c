"""The exports of tile16 and tile4 from the command line: basic is byte for byte the file the
editor saves, its options give the lines they name; freebasic's 64 bytes are the tile repeated
over 8 x 8 pixels, or it refuses; png's pixels are the editor's own preview of the same file.
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
for folder in ("support", "tile16", "tile4"):
    sys.path.insert(0, os.path.join(HERE, "..", folder))
import png_reader  # noqa: E402
import tile16_run as t16  # noqa: E402
import tile4_run as t4  # noqa: E402
import vxrun  # noqa: E402

# Red bricks in light grey mortar, eight rows.
BRICKS = ["wwwwwwww", "rrrwrrrr", "rrrwrrrr", "rrrwrrrr",
          "wwwwwwww", "rrrrrrrw", "rrrrrrrw", "rrrrrrrw"]
# TILE4 grids: rows of colour numbers, 4 wide in mode 1, 8 in mode 2.
TILE4_GRIDS = {1: [[1, 2, 3, 0], [3, 3, 1, 1], [0, 2, 0, 2]],
               2: [[1, 0, 1, 1, 0, 0, 1, 0], [0, 1, 1, 0, 1, 0, 0, 1]]}


def tile16_bytes(rows):
    """The tile of rows of colour numbers: four plane bytes a row, leftmost pixel in bit 7."""
    out = []
    for row in rows:
        for plane in range(4):
            out.append(sum(((c >> plane) & 1) << (7 - x) for x, c in enumerate(row)))
    return bytes(out)


def pattern_text(tile):
    """The tile as one statement of a program, a form the pattern reader takes."""
    return ("P$ = " + " + ".join(f"CHR$({b})" for b in tile) + "\r\n").encode()


def export(program, *args, stdin=b""):
    return subprocess.run([os.path.join(vxrun.BIN, program), *args], input=stdin,
                          capture_output=True, timeout=30,
                          env=dict(os.environ, VEXTRA_DISPLAY="headless"))


def saved_by_editor(program, mode, keys):
    """The bytes of code.bas that the editor saves after the keys."""
    result = vxrun.run(program, [str(mode)], keys + b"\x1bYcode.bas\rN")
    assert result.status == 0, result.stderr
    with open(os.path.join(result.cwd, "code.bas"), "rb") as f:
        return f.read(), result.cwd


class Basic(unittest.TestCase):
    def test_without_options_the_saved_file(self):
        runs = [("tile16", mode, f"{len(BRICKS)}\r".encode() + t16.paint_keys(BRICKS) + b"\r")
                for mode in (7, 8, 9)]
        runs += [("tile4", mode, t4.prompt_keys(mode, len(grid)) + t4.pattern_keys(mode, grid)
                  + b"\r") for mode, grid in TILE4_GRIDS.items()]
        for program, mode, keys in runs:
            with self.subTest(program=program, mode=mode):
                saved, cwd = saved_by_editor(program, mode, keys)
                result = export(program, "--export", "basic", "--mode", str(mode),
                                os.path.join(cwd, "code.bas"))
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout, saved)

    def test_options_name_number_and_hex(self):
        tile = bytes([204, 204, 255, 0, 1, 2, 3, 15])
        cases = [
            ("tile16", [], ["PATTERN$ = CHR$(204) + CHR$(204) + CHR$(255) + CHR$(0)",
                            "PATTERN$ = PATTERN$ + CHR$(1) + CHR$(2) + CHR$(3) + CHR$(15)"]),
            ("tile16", ["--name", "wall.1$", "--numbers", "1000"],
             ["1000 wall.1$ = CHR$(204) + CHR$(204) + CHR$(255) + CHR$(0)",
              "1010 wall.1$ = wall.1$ + CHR$(1) + CHR$(2) + CHR$(3) + CHR$(15)"]),
            ("tile16", ["--hex", "--numbers", "0,1"],
             ["0 PATTERN$ = CHR$(&HCC) + CHR$(&HCC) + CHR$(&HFF) + CHR$(&H00)",
              "1 PATTERN$ = PATTERN$ + CHR$(&H01) + CHR$(&H02) + CHR$(&H03) + CHR$(&H0F)"]),
            ("tile4", ["--name", "P$"],
             ["P$ = CHR$(204) + CHR$(204) + CHR$(255) + CHR$(0) + CHR$(1) + CHR$(2) + CHR$(3) "
              "+ CHR$(15)"]),
            ("tile16", ["--export", "data", "--numbers", "100,5", "--name", "B$"],
             ["100 DATA 204, 204, 255, 0, 1, 2, 3, 15", "105 RESTORE 100", '110 B$ = ""',
              "115 FOR B.I = 1 TO 8: READ B.B: B$ = B$ + CHR$(B.B): NEXT B.I"]),
            ("tile4", ["--export", "data", "--hex"],
             ["DATA &HCC, &HCC, &HFF, &H00, &H01, &H02, &H03, &H0F", 'PATTERN$ = ""',
              "FOR PATTERN.I = 1 TO 8: READ PATTERN.B: PATTERN$ = PATTERN$ + CHR$(PATTERN.B): "
              "NEXT PATTERN.I"]),
        ]
        for program, options, lines in cases:
            with self.subTest(program=program, options=options):
                format_given = "--export" in options
                args = ([] if format_given else ["--export", "basic"]) + options
                result = export(program, *args, "-", stdin=pattern_text(tile))
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout.decode(), "".join(line + "\r\n" for line in lines))

    def test_data_lines_hold_sixteen_numbers_at_most(self):
        tile = bytes(range(40))
        result = export("tile16", "--export", "data", "--mode", "8", "-", stdin=pattern_text(tile))
        data = [line for line in result.stdout.decode().split("\r\n") if line.startswith("DATA")]
        self.assertEqual([len(line[5:].split(", ")) for line in data], [16, 16, 8])
        self.assertEqual([int(n) for line in data for n in line[5:].split(", ")], list(range(40)))


class FreeBasic(unittest.TestCase):
    @staticmethod
    def square(output):
        return [int(n) for term in re.findall(r"Chr\(([^)]*)\)", output.decode())
                for n in term.split(",")]

    def test_the_64_bytes_are_the_tile_repeated(self):
        rng = random.Random(8)
        cases = []
        for rows in (1, 2, 4, 8):
            grid = [[rng.randrange(16) for _ in range(8)] for _ in range(rows)]
            cases.append(("tile16", 9, grid, tile16_bytes(grid)))
            for mode, width, colours in ((1, 4, 4), (2, 8, 2)):
                grid4 = [[rng.randrange(colours) for _ in range(width)] for _ in range(rows)]
                cases.append(("tile4", mode, grid4, t4.tile_of(mode, grid4)))
        # Sixteen rows whose second half is the first: it repeats within 8 rows.
        eight = [[rng.randrange(16) for _ in range(8)] for _ in range(8)]
        cases.append(("tile16", 8, eight + eight, tile16_bytes(eight + eight)))
        for program, mode, grid, tile in cases:
            with self.subTest(program=program, mode=mode, rows=len(grid)):
                result = export(program, "--export", "freebasic", "--mode", str(mode), "-",
                                stdin=pattern_text(tile))
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                width = len(grid[0])
                expected = [grid[y % len(grid)][x % width] for y in range(8) for x in range(8)]
                self.assertEqual(self.square(result.stdout), expected)
                self.assertTrue(result.stdout.startswith(b"Dim As String pattern = _\r\n"))

    def test_heights_that_do_not_repeat_within_8_are_refused(self):
        rng = random.Random(35)
        for program, mode, rows in (("tile16", 9, 3), ("tile16", 7, 5), ("tile16", 8, 16),
                                    ("tile4", 1, 3), ("tile4", 2, 5), ("tile4", 2, 6)):
            with self.subTest(program=program, rows=rows):
                if program == "tile16":
                    tile = tile16_bytes([[r % 16] * 8 for r in range(rows)])
                else:
                    tile = bytes(r + 1 for r in range(rows))
                result = export(program, "--export", "freebasic", "--mode", str(mode), "-",
                                stdin=pattern_text(tile))
                self.assertEqual((result.returncode, result.stdout), (1, b""))
                self.assertEqual(
                    result.stderr.decode(),
                    f"{program}: standard input: a pattern of {rows} rows does not repeat within "
                    "8 rows, so FreeBASIC's 8 x 8 PAINT pattern cannot show it\n")


class Png(unittest.TestCase):
    """The picture against the preview that the editor shows for the same file."""

    CASES = [("tile16", mode, None, tile16_bytes(t16.pattern_colours(BRICKS[:rows])))
             for mode, rows in ((7, 8), (8, 3), (9, 8))]
    CASES += [("tile4", 1, palette, t4.tile_of(1, TILE4_GRIDS[1])) for palette in (0, 1)]
    CASES += [("tile4", 2, None, t4.tile_of(2, TILE4_GRIDS[2]))]

    def test_pixels_are_the_previews(self):
        for program, mode, palette, tile in self.CASES:
            with self.subTest(program=program, mode=mode, palette=palette):
                folder = tempfile.mkdtemp(prefix="vx-png-")
                with open(os.path.join(folder, "p.bas"), "wb") as f:
                    f.write(pattern_text(tile))
                # No keys: the run ends on the editor screen, which the snapshot holds.
                keys = b"" if palette is None else f"{palette}\r".encode()
                shown = vxrun.run(program, [str(mode), "p.bas"], keys, cwd=folder)
                self.assertEqual(shown.status, 2, shown.stderr)
                palette_args = [] if palette is None else ["--palette", str(palette)]
                result = export(program, "--export", "png", "--mode", str(mode), "--scale", "3",
                                "--tiled", "2x3", *palette_args, os.path.join(folder, "p.bas"))
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                width, height, rgb = png_reader.read_rgb(result.stdout)
                columns = 4 if mode == 1 else 8
                rows = len(tile) // (4 if program == "tile16" else 1)
                self.assertEqual((width, height), (columns * 2 * 3, rows * 3 * 3))
                geometry = (t16.GEOMETRY[mode].preview if program == "tile16"
                            else t4.GEOMETRY[mode]["preview"])
                x1, y1, x2, y2 = geometry
                colours = [tuple(bytes.fromhex(c)) for c in shown.snap["palette"]]
                for y in range(y1, y2 + 1):
                    for x in range(x1, x2 + 1):
                        expected = colours[shown.pixel(x, y)]
                        # Every image pixel of the PC pixel's block, in every repeat.
                        block_x, block_y = (x % columns) * 3, (y % rows) * 3
                        for px, py in ((block_x, block_y), (block_x + 2 + columns * 3, block_y + 2),
                                       (block_x + 1, block_y + 1 + 2 * rows * 3)):
                            self.assertEqual(rgb[py][px], expected, (x, y, px, py))

    def test_scale_and_aspect_give_whole_pixel_blocks(self):
        # A PC pixel of a 4:3 picture W x H is 4/W wide and 3/H high; the shorter side is the
        # scale, the longer the nearest whole number.
        tile = tile16_bytes([[1, 2, 3, 4, 5, 6, 7, 8]])
        for program, mode, scale, aspect, block in (
                ("tile16", 9, 8, False, (8, 8)), ("tile16", 9, 8, True, (8, 11)),
                ("tile16", 8, 8, True, (8, 19)), ("tile16", 7, 5, True, (5, 6)),
                ("tile4", 1, 8, True, (8, 10)), ("tile4", 2, 1, True, (1, 2)),
                ("tile16", 8, 1, False, (1, 1))):
            with self.subTest(mode=mode, scale=scale, aspect=aspect):
                data = tile if program == "tile16" else bytes([0x1B])
                args = ["--export", "png", "--mode", str(mode), "--scale", str(scale)]
                result = export(program, *args, *(["--aspect"] if aspect else []), "-",
                                stdin=pattern_text(data))
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                width, height, rgb = png_reader.read_rgb(result.stdout)
                columns = 4 if mode == 1 else 8
                self.assertEqual((width, height), (columns * block[0], block[1]))
                for x in range(width):
                    self.assertEqual(rgb[0][x], rgb[height - 1][x // block[0] * block[0]])

    def test_too_large_a_picture_is_refused(self):
        tile = tile16_bytes([[1] * 8] * 16)
        result = export("tile16", "--export", "png", "--mode", "8", "--scale", "64", "--tiled",
                        "64x64", "--aspect", "-", stdin=pattern_text(tile))
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertEqual(result.stderr,
                         b"tile16: the picture would be larger than 16384 pixels on a side\n")


if __name__ == "__main__":
    unittest.main()
