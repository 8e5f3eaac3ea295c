"""Runs a program of the package headless with a key script and reads its snapshot.

Keys are bytes, as the headless host reads standard input: b'3\\r\\0H\\x1b'. A run returns the exit
status, standard output and error, and the snapshot of the final screen as a dict (the JSON keys
of the snapshot) with helpers for cells and pixels.
"""
import atexit
import json
import os
import shutil
import subprocess
import tempfile

# Keys as the headless host reads them.
ENTER = b"\r"
ESC = b"\x1b"
SPACE = b" "
LEFT = b"\0K"
RIGHT = b"\0M"
UP = b"\0H"
DOWN = b"\0P"
HOME = b"\0G"
F1 = b"\0;"

LEFT_BUTTON = 1
RIGHT_BUTTON = 2


def pointer(x, y, buttons=0):
    """A pointer event as the headless host reads it: byte 0, byte 255, x and y (two bytes each,
    low byte first), the buttons held once it has happened."""
    return b"\0\xff" + bytes([x & 255, x >> 8, y & 255, y >> 8, buttons])


def stroke(points, button=LEFT_BUTTON):
    """A press at the first point, moves with the button held through the others, and the
    release at the last."""
    keys = b"".join(pointer(x, y, button) for x, y in points)
    return keys + pointer(*points[-1], 0)


BIN = os.environ.get("VEXTRA_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"))


class Run:
    def __init__(self, status, stdout, stderr, snap, cwd):
        self.status = status
        self.stdout = stdout
        self.stderr = stderr
        self.snap = snap
        self.cwd = cwd

    # Text mode
    def row(self, r):
        """Row r (from 1) of the text screen, every column."""
        return self.snap["text"][r - 1]

    def cell(self, r, c):
        """(character, fg, bg, blink) of the cell at row r, column c (from 1)."""
        s = self.snap
        return (s["text"][r - 1][c - 1], int(s["fg"][r - 1][c - 1], 16),
                int(s["bg"][r - 1][c - 1], 16), int(s["blink"][r - 1][c - 1], 16))

    # Graphics modes
    def pixel(self, x, y):
        return int(self.snap["pixels"][y][x], 16)

    def pixels(self, x1, y1, x2, y2):
        """Rows of pixel values of the rectangle, corners included, as strings of hex digits."""
        return [self.snap["pixels"][y][x1:x2 + 1].upper() for y in range(y1, y2 + 1)]


def run(program, args=(), keys=b"", cwd=None, env=None, timeout=20):
    """Runs build/bin/PROGRAM headless with the keys on standard input."""
    workdir = cwd
    if workdir is None:
        workdir = tempfile.mkdtemp(prefix="vx-")
        # The folder stays for the test to look into and goes when the test process ends.
        atexit.register(shutil.rmtree, workdir, True)
    prefix = os.path.join(workdir, "snap")
    e = dict(os.environ)
    e.update({"VEXTRA_DISPLAY": "headless", "VEXTRA_SNAPSHOT": prefix})
    if env:
        e.update(env)
    p = subprocess.run([os.path.join(BIN, program), *args], input=keys, capture_output=True,
                       cwd=workdir, env=e, timeout=timeout)
    snap = None
    if os.path.exists(prefix + ".json"):
        with open(prefix + ".json", encoding="utf-8") as f:
            snap = json.load(f)
    return Run(p.returncode, p.stdout, p.stderr, snap, workdir)
