"""Opening a saved pattern: `tile16 8 bricks.bas`, `tile4 1 dots.bas`, run headless.

The round trip save -> open -> Esc -> save gives the same bytes in every mode; the opened screen
is the screen a user gets by painting the same pattern and pressing Enter; bad files end the
program on the text screen with one line naming the file, and are never written.
"""
import os
import random
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import vxrun  # noqa: E402
from vxrun import DOWN, ENTER, ESC, RIGHT, SPACE  # noqa: E402

BACKSPACE = b"\x08"
TILE16_KEYS = "blgcrmywBLGCRMYW"  # the colour key of each colour number
TILE16_ROWS = {7: 14, 8: 16, 9: 16, 11: 16, 12: 16}
TILE4_ROWS = {1: 10, 2: 16}
# Corners of the preview's viewport, inclusive, by program and mode (11 and 12 run as 9).
PREVIEW = {("tile16", 7): (180, 24, 300, 120), ("tile16", 8): (320, 24, 600, 140),
           ("tile16", 9): (320, 42, 600, 270), ("tile4", 1): (180, 24, 300, 160),
           ("tile4", 2): (320, 24, 622, 160)}
# Top-left corner of grid cell (row 1, column 1), the steps between cells, and the colour fill
# inside a cell (offsets from the corner, inclusive).
GRID = {("tile16", 7): (45, 24, 10, 8, (1, 1, 7, 5)), ("tile16", 8): (83, 24, 16, 8, (1, 1, 7, 5)),
        ("tile16", 9): (83, 42, 16, 14, (1, 1, 7, 5)), ("tile4", 1): (55, 24, 10, 8, (1, 1, 7, 5)),
        ("tile4", 2): (80, 24, 16, 8, (1, 1, 12, 5))}


def layout_mode(program, mode):
    return 9 if program == "tile16" and mode > 9 else mode


def saved_lines(program, tile):
    """The file the editor writes for a tile, byte for byte."""
    terms = ["CHR$(%d)" % b for b in tile]
    if program == "tile4":
        return ("PATTERN$ = " + " + ".join(terms) + "\r\n").encode()
    lines = []
    for i in range(0, len(terms), 4):
        head = "PATTERN$ = " if i == 0 else "PATTERN$ = PATTERN$ + "
        lines.append(head + " + ".join(terms[i:i + 4]) + "\r\n")
    return "".join(lines).encode()


def pixel_colour(program, mode, tile, x, y):
    """The colour the tile gives the screen pixel (x, y); tiles are anchored to the screen."""
    if program == "tile16":
        rows = len(tile) // 4
        row = tile[(y % rows) * 4:(y % rows) * 4 + 4]
        return sum(((row[k] >> (7 - x % 8)) & 1) << k for k in range(4))
    byte = tile[y % len(tile)]
    if mode == 1:
        return (byte >> (6 - 2 * (x % 4))) & 3
    return (byte >> (7 - x % 8)) & 1


def painting_keys(program, mode, rng, rows):
    """Keys that paint every cell of the grid, row by row, and leave the cursor at (1, 1)."""
    keys = b""
    cells = 4 if (program, mode) == ("tile4", 1) else 8
    for _ in range(rows):
        for _ in range(cells):
            if program == "tile16":
                keys += TILE16_KEYS[rng.randrange(16)].encode()
            else:
                keys += SPACE * rng.randrange(4 if mode == 1 else 2)
            keys += RIGHT
        keys += DOWN
    return keys + ENTER


def start_keys(program, mode, rows=None):
    """The answers before the editor screen: the rows (not asked for an opened file) and, in
    TILE4's mode 1, palette 1."""
    keys = b"" if rows is None else str(rows).encode() + ENTER
    if (program, mode) == ("tile4", 1):
        keys += b"1" + ENTER
    return keys


def frame_differences(a, b):
    return [(x, y) for y, (ra, rb) in enumerate(zip(a["pixels"], b["pixels"]))
            for x, (pa, pb) in enumerate(zip(ra, rb)) if pa != pb]


class RoundTrip(unittest.TestCase):
    """Save -> open -> Esc -> save gives the same bytes, and the opened screen is the painted
    one after Enter, in both editors and all their modes."""

    def check_mode(self, program, mode, rows):
        rng = random.Random("%s %d" % (program, mode))
        paint = painting_keys(program, mode, rng, rows)
        saved = vxrun.run(program, [str(mode)], start_keys(program, mode, rows) + paint + ESC +
                          b"Y" + b"pattern.bas" + ENTER + b"N")
        self.assertEqual(saved.status, 0, saved.stderr)
        path = os.path.join(saved.cwd, "pattern.bas")
        with open(path, "rb") as f:
            first = f.read()
        tile = bytes(saved_tile(first))
        self.assertEqual(first, saved_lines(program, tile))
        self.assertEqual(len(tile), rows * (4 if program == "tile16" else 1))

        # The opened screen, at the editor's first wait for a key, is the screen after painting
        # and Enter with the cursor back on the first cell.
        painted = vxrun.run(program, [str(mode)], start_keys(program, mode, rows) + paint)
        opened = vxrun.run(program, [str(mode), "pattern.bas"], start_keys(program, mode),
                           cwd=saved.cwd)
        self.assertEqual(opened.status, 2, opened.stderr)  # ended by the end of the keys
        self.assertEqual(opened.snap["mode"], layout_mode(program, mode))
        differences = frame_differences(painted.snap, opened.snap)
        if (program, mode) == ("tile4", 1):
            # A new cycle in mode 1 blinks the cursor box in colour 3 where Enter left 2: only
            # the box around the first cell may differ.
            self.assertTrue(all(54 <= x <= 64 and 23 <= y <= 31 for x, y in differences),
                            differences[:8])
        else:
            self.assertEqual(differences, [])
        self.check_screen(program, mode, tile, opened)

        reopened = vxrun.run(program, [str(mode), "pattern.bas"],
                             start_keys(program, mode) + ESC + b"Y" + ENTER + b"N", cwd=saved.cwd)
        self.assertEqual(reopened.status, 0, reopened.stderr)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), first)
        # The same code screen, the name standing in the entry as the user typed it before.
        self.assertEqual(reopened.stdout, saved.stdout)

    def check_screen(self, program, mode, tile, run):
        """Every cell of the grid in its colour, and the preview tiled with the pattern."""
        key = (program, layout_mode(program, mode))
        x0, y0, step_x, step_y, (fx1, fy1, fx2, fy2) = GRID[key]
        cells = 4 if key == ("tile4", 1) else 8
        rows = len(tile) // (4 if program == "tile16" else 1)
        for r in range(rows):
            for c in range(cells):
                want = pixel_colour(program, mode, tile, c, r)
                x, y = x0 + c * step_x, y0 + r * step_y
                got = {run.pixel(px, py) for px in range(x + fx1, x + fx2 + 1)
                       for py in range(y + fy1, y + fy2 + 1)}
                self.assertEqual(got, {want}, "cell %d, %d" % (r + 1, c + 1))
        left, top, right, bottom = PREVIEW[key]
        for y in range(top + 1, bottom):
            want = "".join("%X" % pixel_colour(program, mode, tile, x, y)
                           for x in range(left + 1, right))
            self.assertEqual(run.snap["pixels"][y][left + 1:right].upper(), want, "preview y %d" % y)

    def test_tile16(self):
        for mode, rows in TILE16_ROWS.items():
            with self.subTest(mode=mode):
                self.check_mode("tile16", mode, rows)

    def test_tile4(self):
        for mode, rows in TILE4_ROWS.items():
            with self.subTest(mode=mode):
                self.check_mode("tile4", mode, rows)

    def test_small_patterns(self):
        # One row, and the initial tile saved without any Enter.
        for program, mode, keys in (("tile16", 8, b"1\r" + b"W" + ENTER), ("tile16", 9, b"5\r"),
                                    ("tile4", 2, b"1\r" + SPACE + ENTER), ("tile4", 1, b"3\r1\r")):
            with self.subTest(program=program, mode=mode):
                saved = vxrun.run(program, [str(mode)], keys + ESC + b"Yp.bas\rN")
                with open(os.path.join(saved.cwd, "p.bas"), "rb") as f:
                    first = f.read()
                again = vxrun.run(program, [str(mode), "p.bas"],
                                  start_keys(program, mode) + ESC + b"Y\rN", cwd=saved.cwd)
                self.assertEqual(again.status, 0, again.stderr)
                with open(os.path.join(saved.cwd, "p.bas"), "rb") as f:
                    self.assertEqual(f.read(), first)


def saved_tile(text):
    """The bytes of a saved file's CHR$ terms, read with a regular expression of its own."""
    import re
    return [int(n) for n in re.findall(rb"CHR\$\((\d+)\)", text)]


class DoneWhen(unittest.TestCase):
    """The commands of the task, typed as a user types them in a shell."""

    def test_commands(self):
        work = tempfile.mkdtemp(prefix="vx-open-")
        env = dict(os.environ, PATH=os.path.abspath(vxrun.BIN) + os.pathsep + os.environ["PATH"])
        env.pop("VEXTRA_DISPLAY", None)
        env.pop("VEXTRA_SNAPSHOT", None)

        def sh(command):
            return subprocess.run(["bash", "-c", command], cwd=work, env=env, capture_output=True,
                                  timeout=30)

        first = sh(r"printf '3\rr\0MY\r\x1bYbricks.bas\rN' | tile16 8")
        self.assertEqual(first.returncode, 0, first.stderr)
        with open(os.path.join(work, "bricks.bas"), "rb") as f:
            saved = f.read()
        self.assertEqual(saved, b"PATTERN$ = CHR$(63) + CHR$(127) + CHR$(255) + CHR$(64)\r\n" +
                         b"PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)\r\n" * 2)
        again = sh(r"printf '\x1bY\rN' | tile16 8 bricks.bas")
        self.assertEqual(again.returncode, 0, again.stderr)
        with open(os.path.join(work, "bricks.bas"), "rb") as f:
            self.assertEqual(f.read(), saved)

        shown = sh(r"printf '' | VEXTRA_SNAPSHOT=e tile16 8 bricks.bas")
        self.assertEqual(shown.returncode, 2)  # the end of the keys at the first wait
        self.assertTrue(os.path.exists(os.path.join(work, "e.png")))
        import json
        with open(os.path.join(work, "e.json"), encoding="utf-8") as f:
            snap = json.load(f)
        run = vxrun.Run(shown.returncode, shown.stdout, shown.stderr, snap, work)
        tile = bytes(saved_tile(saved))
        RoundTrip.check_screen(self, "tile16", 8, tile, run)
        # The painted cells: red, then yellow, then light grey.
        self.assertEqual([pixel_colour("tile16", 8, tile, x, 0) for x in range(3)], [4, 14, 7])


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(folder, name, content):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(content)
    return path


class BadFiles(unittest.TestCase):
    """Each ends the program before the screen mode changes: status 1, one line naming the
    file in yellow on the text screen and on standard error, and the file as it was."""

    def check(self, program, mode, name, line, folder):
        before = {n: (read(os.path.join(folder, n)),
                      os.stat(os.path.join(folder, n)).st_mtime_ns)
                  for n in os.listdir(folder)
                  if os.path.isfile(os.path.join(folder, n)) and not n.startswith("snap.")}
        run = vxrun.run(program, [str(mode), name], b"3\r1\r" + ESC + b"Y", cwd=folder)
        self.assertEqual(run.status, 1, run.stderr)
        self.assertEqual(run.stderr.decode(), "%s: %s\n" % (program, line))
        self.assertEqual(run.snap["mode"], 0)
        text = line[:80]
        self.assertEqual(run.row(3)[:len(text)], text)
        self.assertEqual({run.cell(3, c + 1)[1] for c in range(len(text))}, {14})
        self.assertEqual(run.row(4).strip(), line[80:160].strip())
        for n, (content, mtime) in before.items():
            path = os.path.join(folder, n)
            self.assertEqual(read(path), content, n)
            self.assertEqual(os.stat(path).st_mtime_ns, mtime, n)
        # Nothing was made beside them but the snapshot.
        self.assertEqual({n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n))},
                         set(before) | {"snap.json", "snap.png"})

    def test_control_characters_in_the_name_are_escaped_on_standard_error(self):
        # The screen shows them as glyphs; a terminal would obey them: a new title, a cleared
        # screen, a line split in two.
        for name, shown in (("x\x1b]2;PWNED\x07\x1b[2J.bas", "x\\033]2;PWNED\\a\\033[2J.bas"),
                            ("two\nlines.bas", "two\\nlines.bas")):
            with self.subTest(name=shown):
                folder = tempfile.mkdtemp(prefix="vx-bad-")
                write(folder, name, b"10 PRINT 1\r\n")
                run = vxrun.run("tile16", ["8", name], b"", cwd=folder)
                self.assertEqual(run.status, 1, run.stderr)
                self.assertEqual(run.stderr.decode(),
                                 "tile16: %s: no pattern in it (lines such as "
                                 "PATTERN$ = CHR$(255) + CHR$(0) + ...)\n" % shown)
                self.assertNotIn(b"\x1b", run.stderr)

    def test_messages(self):
        folder = tempfile.mkdtemp(prefix="vx-bad-")
        os.mkdir(os.path.join(folder, "folder.bas"))
        os.mkfifo(os.path.join(folder, "pipe.bas"))
        write(folder, "six.bas", b"PATTERN$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4)\r\n"
              b"PATTERN$ = PATTERN$ + CHR$(5) + CHR$(6)\r\n")
        write(folder, "big.bas", b"10 P$ = CHR$(1)\r\n20 P$ = P$ + CHR$(256)\r\n")
        write(folder, "hex.bas", b"p$ = chr$(&H1FF)\n")
        write(folder, "one.bas", b"p$ = chr$(&HFF)\n")
        write(folder, "program.bas", b"10 SCREEN 8\r\n20 PRINT CHR$(65)\r\n")
        write(folder, "empty.bas", b"")
        write(folder, "sum.bas", b"P$ = CHR$(1)\nP$ = P$ + A$\n")
        long_name = "a-rather-long-name-for-a-pattern-file-that-runs-past-the-end-of-the-row.bas"
        cases = [
            ("tile16", 8, "missing.bas", "missing.bas: no such file"),
            ("tile4", 2, "no/such/folder.bas", "no/such/folder.bas: no such file"),
            ("tile16", 8, "folder.bas", "folder.bas: a folder, not a file"),
            ("tile4", 1, "pipe.bas", "pipe.bas: not a regular file"),
            ("tile16", 8, "six.bas", "six.bas: line 1: the pattern in PATTERN$ has 6 bytes, "
             "not a multiple of 4 (4 bytes a row)"),
            ("tile4", 2, "big.bas", "big.bas: line 2: CHR$(256) is outside 0 to 255"),
            ("tile16", 9, "one.bas", "one.bas: line 1: the pattern in P$ has 1 byte, not a "
             "multiple of 4 (4 bytes a row)"),
            ("tile4", 2, "hex.bas", "hex.bas: line 1: CHR$(&H1FF) is outside 0 to 255"),
            ("tile16", 7, "program.bas", "program.bas: no pattern in it (lines such as "
             "PATTERN$ = CHR$(255) + CHR$(0) + ...)"),
            ("tile4", 1, "empty.bas", "empty.bas: no pattern in it (lines such as "
             "PATTERN$ = CHR$(255) + CHR$(0) + ...)"),
            ("tile4", 2, "sum.bas", "sum.bas: line 2: P$ is added to with more than CHR$ of "
             "numbers, so its bytes cannot be read"),
            ("tile16", 8, long_name, long_name + ": no such file"),
        ]
        for program, mode, name, line in cases:
            with self.subTest(program=program, name=name):
                self.check(program, mode, name, line, folder)

    @unittest.skipIf(os.geteuid() == 0, "root reads every file")
    def test_unreadable(self):
        folder = tempfile.mkdtemp(prefix="vx-bad-")
        path = write(folder, "secret.bas", b"PATTERN$ = CHR$(255)\r\n")
        os.chmod(path, 0)
        try:
            self.check("tile4", 2, "secret.bas", "secret.bas: not allowed to read it", folder)
        finally:
            os.chmod(path, stat.S_IRUSR | stat.S_IWUSR)

    def test_too_many_rows_for_the_mode(self):
        # Saved in a mode that takes 16 rows, opened in one that takes fewer.
        for program, saving_mode, keys, opening_mode, line in (
                ("tile16", 8, b"16\r" + ENTER, 7, "tall.bas: line 1: the pattern in PATTERN$ "
                 "has 16 rows; mode 7 takes 1 to 14"),
                ("tile4", 2, b"16\r" + ENTER, 1, "tall.bas: line 1: the pattern in PATTERN$ "
                 "has 16 rows; mode 1 takes 1 to 10")):
            with self.subTest(program=program):
                saved = vxrun.run(program, [str(saving_mode)], keys + ESC + b"Ytall.bas\rN")
                self.assertEqual(saved.status, 0, saved.stderr)
                self.check(program, opening_mode, "tall.bas", line, saved.cwd)


class FileName(unittest.TestCase):
    """What the argument names, and what the save question offers."""

    PASTED = (b"10 REM The wall\r\n20 SCREEN 8\r\n"
              b"30 PATTERN$ = CHR$(1) + CHR$(2) + CHR$(4) + CHR$(8)\r\n40 PAINT (1, 1), PATTERN$\r\n")

    def test_the_name_as_typed(self):
        folder = tempfile.mkdtemp(prefix="vx-name-")
        # The blanks around a name in one argument with the mode go, as DOS hands the command
        # line over.
        for args in (["8", "Bricks.BAS"], [" 8  Bricks.BAS  "], ["8.0", "Bricks.BAS"],
                     ["+8", "Bricks.BAS"]):
            with self.subTest(args=args):
                write(folder, "Bricks.BAS", saved_lines("tile16", [1, 2, 4, 8]))
                run = vxrun.run("tile16", args, ESC + b"Y", cwd=folder)
                self.assertEqual(run.status, 2)
                self.assertEqual(run.row(run.snap["cursor"][0]).rstrip(),
                                 "Enter a filename and extension: Bricks.BAS")
        write(folder, "my bricks.bas", saved_lines("tile4", [1, 2]))
        run = vxrun.run("tile4", ["2", "my", "bricks.bas"], ESC + b"Y\rN", cwd=folder)
        self.assertEqual(run.status, 0, run.stderr)
        self.assertIn(b"PATTERN$ = CHR$(1) + CHR$(2)", run.stdout)

    def test_a_name_given_as_its_own_argument_is_used_exactly(self):
        # tile16 8 " x.bas" opens " x.bas", never x.bas beside it; a save question offers no
        # name that the entry would trim (Enter would save to the other file).
        other = saved_lines("tile16", [1, 2, 4, 8])
        for name, tile in ((" x.bas", [15, 15, 15, 15]), ("x.bas\t", [3, 3, 3, 3]),
                           ("x.bas ", [5, 0, 5, 0])):
            with self.subTest(name=name):
                folder = tempfile.mkdtemp(prefix="vx-exact-")
                write(folder, "x.bas", other)
                write(folder, name, saved_lines("tile16", tile))
                run = vxrun.run("tile16", ["8", name], ESC + b"Y", cwd=folder)
                self.assertEqual(run.status, 2, run.stderr)
                self.assertIn(saved_lines("tile16", tile).split(b"\r\n")[0], run.stdout)
                self.assertEqual(run.row(run.snap["cursor"][0]).rstrip(),
                                 "Enter a filename and extension:")
                self.assertEqual(read(os.path.join(folder, "x.bas")), other)
        # A name that is not there is refused under its own name, not found under another.
        folder = tempfile.mkdtemp(prefix="vx-exact-")
        write(folder, "x.bas", other)
        run = vxrun.run("tile4", ["2", " x.bas"], b"", cwd=folder)
        self.assertEqual(run.status, 1)
        self.assertTrue(run.stderr.startswith(b"tile4:  x.bas: "), run.stderr)

    def test_arguments_that_name_no_file(self):
        # As always: the height (rows) prompt comes first and no file is read.
        for program, args, prompt in (
                ("tile16", ["8x", "bricks.bas"], "Enter pattern size (1 - 16 rows):"),
                ("tile16", ["8 "], "Enter pattern size (1 - 16 rows):"),
                ("tile16", ["x", "bricks.bas"], "Enter pattern size (1 - 16 rows):"),
                ("tile4", ["2x", "dots.bas"], "Enter the number of rows in the pattern grid"),
                ("tile4", ["2", " "], "Enter the number of rows in the pattern grid")):
            with self.subTest(program=program, args=args):
                run = vxrun.run(program, args, b"")
                self.assertEqual(run.status, 2)
                self.assertEqual(run.row(3)[:len(prompt)], prompt)

    def test_offered_only_for_nothing_but_the_pattern(self):
        folder = tempfile.mkdtemp(prefix="vx-offer-")
        files = {
            "saved.bas": (saved_lines("tile16", [1, 2, 4, 8]), "saved.bas"),
            "lf.bas": (saved_lines("tile16", [1, 2, 4, 8]).replace(b"\r", b""), "lf.bas"),
            "pasted.bas": (self.PASTED, ""),
            "lower.bas": (saved_lines("tile16", [1, 2, 4, 8]).lower(), ""),
            "blank.bas": (saved_lines("tile16", [1, 2, 4, 8]) + b"\r\n", ""),
            "two,parts.bas": (saved_lines("tile16", [1, 2, 4, 8]), ""),  # Enter would not keep it
        }
        for name, (content, offered) in files.items():
            with self.subTest(name=name):
                write(folder, name, content)
                run = vxrun.run("tile16", ["8", name], ESC + b"Y", cwd=folder)
                self.assertEqual(run.status, 2)
                self.assertEqual(run.row(run.snap["cursor"][0]).rstrip(),
                                 ("Enter a filename and extension: " + offered).rstrip())
                self.assertEqual(run.snap["cursor"][1], 33 + len(offered))
                with open(os.path.join(folder, name), "rb") as f:
                    self.assertEqual(f.read(), content)

    def test_a_pasted_file_is_kept(self):
        folder = tempfile.mkdtemp(prefix="vx-keep-")
        write(folder, "wall.bas", self.PASTED)
        run = vxrun.run("tile16", ["8", "wall.bas"], ESC + b"Ynew.bas\rN", cwd=folder)
        self.assertEqual(run.status, 0, run.stderr)
        with open(os.path.join(folder, "wall.bas"), "rb") as f:
            self.assertEqual(f.read(), self.PASTED)
        with open(os.path.join(folder, "new.bas"), "rb") as f:
            self.assertEqual(f.read(), saved_lines("tile16", [1, 2, 4, 8]))

    def test_the_offered_name_is_edited(self):
        folder = tempfile.mkdtemp(prefix="vx-edit-")
        write(folder, "dots.bas", saved_lines("tile4", [0x1B, 0xE4]))
        run = vxrun.run("tile4", ["1", "dots.bas"],
                        b"0\r" + ESC + b"Y" + BACKSPACE * 3 + b"txt\rN", cwd=folder)
        self.assertEqual(run.status, 0, run.stderr)
        with open(os.path.join(folder, "dots.txt"), "rb") as f:
            self.assertEqual(f.read(), saved_lines("tile4", [0x1B, 0xE4]))
        # Palette 0 was asked for and used; the rows were not asked.
        self.assertNotIn(b"Enter the number of rows", run.stdout)

    def test_the_next_cycle_starts_empty(self):
        folder = tempfile.mkdtemp(prefix="vx-next-")
        write(folder, "bricks.bas", saved_lines("tile16", [1, 2, 4, 8]))
        run = vxrun.run("tile16", ["8", "bricks.bas"], ESC + b"Y\rY" + b"2\r" + ESC + b"Y",
                        cwd=folder)
        self.assertEqual(run.status, 2)
        self.assertEqual(run.row(run.snap["cursor"][0]).rstrip(), "Enter a filename and extension:")
        # The second cycle took "2" for its height (else Enter would have coded a grey row) and
        # coded the initial tile.
        self.assertIn(b"PATTERN$ = CHR$(255) + CHR$(255) + CHR$(255) + CHR$(255)", run.stdout)


if __name__ == "__main__":
    unittest.main()
