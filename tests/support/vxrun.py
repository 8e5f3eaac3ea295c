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
