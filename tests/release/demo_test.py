"""The demo program holds what TILE16 saves, and paints it in a real BASIC interpreter.

The three patterns are drawn and saved with tile16 headless; the PATTERN$ lines of the demo must
be exactly the lines of those files, in order. The demo then runs unchanged in PC-BASIC, and
every pixel of each painted area must be the tile's pixel for its place on the screen.
Argument: the path of examples/demo.bas. Exits with 77 when python3-pcbasic is missing.
"""
import io
import os
import re
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import vxrun  # noqa: E402

# The patterns of the demo, in its order: one colour letter of TILE16 per pixel, w (colour 7)
# being the colour every cell starts with.
PATTERNS = [
    ("bricks.bas", ["wwwwwwww",
                    "rrrwrrrr",
                    "rrrwrrrr",
                    "rrrwrrrr",
                    "wwwwwwww",
                    "rrrrrrrw",
                    "rrrrrrrw",
                    "rrrrrrrw"]),
    ("checker.bas", ["ccmmccmm",
                     "ccmmccmm",
                     "mmccmmcc",
                     "mmccmmcc"]),
    ("dots.bas", ["Ylllllll",
                  "llllllll",
                  "llllYlll",
                  "llllllll"]),
]
COLOUR_KEYS = "blgcrmywBLGCRMYW"  # the key of colour n is COLOUR_KEYS[n]
RIGHT, DOWN = b"\0M", b"\0P"
KEY = "q"  # pressed while the demo waits

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def key_script(name, rows):
    """Keys that draw the pattern in tile16, preview it, and save its code as `name`."""
    keys = b"%d\r" % len(rows)
    for row in rows:
        for letter in row:
            keys += (b"" if letter == "w" else letter.encode()) + RIGHT
        keys += DOWN  # eight steps right wrap back to the leftmost cell
    return keys + b"\r\x1bY" + name.encode() + b"\rN"


def save_with_tile16(name, rows, workdir):
    run = vxrun.run("tile16", ["9"], key_script(name, rows), cwd=workdir)
    path = os.path.join(workdir, name)
    if not check(run.status == 0 and os.path.exists(path),
                 f"tile16 did not save {name}: status {run.status}, {run.stderr!r}"):
        return []
    with open(path, "rb") as f:
        data = f.read()
    check(data.endswith(b"\r\n"), f"{name} does not end its lines with CR LF")
    return data.decode("ascii").split("\r\n")[:-1]


def read_demo(path):
    """The demo's statements, without their line numbers; every line must have one."""
    with open(path, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    check(lines[-1] == "", "demo.bas does not end with CR LF")
    statements, numbers = [], []
    for line in lines[:-1]:
        m = re.fullmatch(r"(\d+) (.*)", line)
        if check(m, f"demo.bas line without a line number: {line!r}"):
            numbers.append(int(m.group(1)))
            statements.append(m.group(2))
    check(numbers == sorted(set(numbers)), "demo.bas line numbers are not ascending")
    return statements


def pattern_uses(statements):
    """(PATTERN$ lines, PAINT point, border colour) for each PAINT with PATTERN$, in order."""
    uses, lines = [], []
    for s in statements:
        if s.startswith("PATTERN$ = CHR$("):
            lines = [s]
        elif s.startswith("PATTERN$ = PATTERN$ + "):
            lines.append(s)
        else:
            m = re.fullmatch(r"PAINT \((\d+), (\d+)\), PATTERN\$, (\d+)", s)
            if m:
                uses.append((lines, (int(m.group(1)), int(m.group(2))), int(m.group(3))))
                lines = []
    return uses


def tile_of(lines):
    """Colour numbers per tile row, decoded from the CHR$ terms: four bit-plane bytes a row
    (blue, green, red, intensity), the leftmost pixel in bit 7."""
    data = [int(n) for line in lines for n in re.findall(r"CHR\$\((\d+)\)", line)]
    rows = []
    for r in range(0, len(data), 4):
        planes = data[r:r + 4]
        rows.append([sum(((planes[k] >> (7 - x)) & 1) << k for k in range(4)) for x in range(8)])
    return rows


def run_demo(path, prompt):
    """Runs the demo in PC-BASIC. Once it has printed its prompt it must go on waiting; its
    pixels are taken then, and a key is pressed, which must end it. Returns the output text,
    the pixels, whether it waited, and what the keyboard held after the end."""
    import pcbasic
    out = io.StringIO()
    with pcbasic.Session(video="vga", input_streams=None, output_streams=[out]) as s:
        s.bind_file(path, name="DEMO.BAS")
        s.execute('LOAD "DEMO.BAS"')
        program = threading.Thread(target=s.execute, args=("RUN",), daemon=True)
        program.start()
        deadline = time.monotonic() + 120
        while prompt not in out.getvalue() and program.is_alive() and time.monotonic() < deadline:
            time.sleep(0.05)
        # A program that does not wait for the key has ended well before this.
        program.join(0.5)
        waited = program.is_alive()
        pixels = s.get_pixels()
        s.press_keys(KEY)
        program.join(60)
        if program.is_alive():
            print("FAIL: the demo did not end after the key")
            sys.stdout.flush()
            os._exit(1)  # the interpreter's thread cannot be stopped otherwise
        return out.getvalue(), pixels, waited, s.evaluate("INKEY$")


def painted_area(pixels, start, border):
    """The pixels that PAINT from `start` reaches: connected to it up, down, left and right,
    none of them of the border colour."""
    height, width = len(pixels), len(pixels[0])
    seen, todo = set(), [start]
    while todo:
        x, y = todo.pop()
        if (x, y) in seen or not (0 <= x < width and 0 <= y < height) or pixels[y][x] == border:
            continue
        seen.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return seen


def main():
    try:
        import pcbasic  # noqa: F401
    except ImportError:
        print("skipped: python3-pcbasic is not installed")
        return 77
    demo = sys.argv[1]
    workdir = tempfile.mkdtemp(prefix="vx-demo-")
    saved = [save_with_tile16(name, rows, workdir) for name, rows in PATTERNS]
    shutil.rmtree(workdir)

    statements = read_demo(demo)
    uses = pattern_uses(statements)
    check(len(uses) == len(PATTERNS),
          f"demo.bas paints with PATTERN$ {len(uses)} times, not {len(PATTERNS)}")
    for (name, _), want, (lines, _, _) in zip(PATTERNS, saved, uses):
        check(lines == want, f"the PATTERN$ lines of demo.bas for {name} are not those that "
              "tile16 saved:\n" + "\n".join(want))
    for (name, rows), lines in zip(PATTERNS, saved):
        check(tile_of(lines) == [[COLOUR_KEYS.index(c) for c in row] for row in rows],
              f"{name} does not encode the pattern drawn")

    printed = "".join(re.findall(r'PRINT "([^"]*)"', "\n".join(statements)))
    output, pixels, waited, keys_left = run_demo(demo, printed)
    check(output == printed, f"PC-BASIC reported {output!r}, the demo prints only {printed!r}")
    check(waited, "the demo did not wait for a key after its prompt")
    check(keys_left == b"", f"the demo did not read the key: {keys_left!r} is left")
    check(len(pixels) == 350 and len(pixels[0]) == 640, "the demo does not run in SCREEN 9")

    for (lines, start, border), (name, _) in zip(uses, PATTERNS):
        tile = tile_of(lines)
        area = painted_area(pixels, start, border)
        check(area, f"{name}: PAINT at {start} starts on the border")
        wrong = sorted((y, x) for x, y in area if pixels[y][x] != tile[y % len(tile)][x % 8])
        if wrong:
            y, x = wrong[0]
            check(False, f"{name}: {len(wrong)} of {len(area)} painted pixels differ from the "
                  f"tile, the first at ({x}, {y}): {pixels[y][x]}, "
                  f"not {tile[y % len(tile)][x % 8]}")
        else:
            print(f"{name}: {len(area)} pixels painted from {start}, all as the tile")

    for message in failures:
        print("FAIL:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
