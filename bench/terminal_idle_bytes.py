#!/usr/bin/env python3
"""Bytes a second that TILE16's editor writes to its terminal while it waits, its cursor box
blinking: with kitty graphics (TERM=xterm-kitty) and with sixels (a terminal that answers as a
VT340 does), each on a pseudo-terminal that this script reads. Prints one line per mode.

    bench/terminal_idle_bytes.py [seconds] [rows] [columns x rows of the terminal]
    e.g. bench/terminal_idle_bytes.py 10 16 80x25

The program is taken from VEXTRA_BIN (a folder), else from build/bin beside this script. The
terminal's cells are 8 x 16 pixels unless VEXTRA_CELL=WxH says otherwise.
"""
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = os.environ.get("VEXTRA_BIN", os.path.join(HERE, "..", "build", "bin"))

# What a VT340 answers: DEC mode 80 (sixel scrolling) reset, and sixel graphics (4) in its
# device attributes.
ANSWERS = {b"\033[?80$p": b"\033[?80;2$y", b"\033[c": b"\033[?62;4c"}
MODES = [
    ("kitty", {"TERM": "xterm-kitty"}, {}),
    ("sixel", {"TERM": "xterm-256color"}, ANSWERS),
]


class Terminal:
    """A pseudo-terminal with the program on its other side; counts what the program writes."""

    def __init__(self, command, env, answers, columns, rows, cell):
        self.answers = answers
        self.master, slave = pty.openpty()
        size = struct.pack("HHHH", rows, columns, columns * cell[0], rows * cell[1])
        fcntl.ioctl(slave, termios.TIOCSWINSZ, size)
        self.process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave,
                                        env=env, start_new_session=True,
                                        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.total = 0
        self.tail = b""

    def pump(self, seconds):
        """Reads for `seconds`, answering the terminal's questions."""
        deadline = time.time() + seconds
        while True:
            left = deadline - time.time()
            if left <= 0:
                return
            ready, _, _ = select.select([self.master], [], [], left)
            if not ready:
                continue
            try:
                data = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not data:
                return
            self.total += len(data)
            seen = self.tail + data
            for question, answer in self.answers.items():
                if question in seen:
                    os.write(self.master, answer)
            self.tail = seen[-4096:]

    def wait_for(self, text, timeout=10):
        deadline = time.time() + timeout
        while text.encode() not in self.tail:
            if time.time() > deadline:
                raise SystemExit("no %r from the program" % text)
            self.pump(0.05)

    def type(self, keys):
        os.write(self.master, keys.encode())

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(timeout=10)
        os.close(self.master)


def measure(name, term_env, answers, seconds, pattern_rows, columns, rows, cell):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
           "VEXTRA_DISPLAY": "terminal", "HOME": os.environ.get("HOME", "/tmp"), **term_env}
    terminal = Terminal([os.path.join(BIN, "tile16"), "8"], env, answers, columns, rows, cell)
    try:
        terminal.wait_for("Enter pattern size")
        terminal.type("%d\r" % pattern_rows)
        # The editor's first picture, and a second for the first blinks.
        terminal.pump(2)
        start = terminal.total
        t0 = time.time()
        terminal.pump(seconds)
        rate = (terminal.total - start) / (time.time() - t0)
        print("%s: %.0f bytes a second idle (tile16 8, %d-row pattern, %dx%d cells of %dx%d px, "
              "%.0f s)" % (name, rate, pattern_rows, columns, rows, cell[0], cell[1], seconds))
    finally:
        terminal.close()


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    pattern_rows = int(sys.argv[2]) if len(sys.argv) > 2 else 16
    columns, rows = map(int, (sys.argv[3] if len(sys.argv) > 3 else "80x25").split("x"))
    cell = tuple(map(int, os.environ.get("VEXTRA_CELL", "8x16").split("x")))
    if not os.access(os.path.join(BIN, "tile16"), os.X_OK):
        raise SystemExit("%s/tile16 not found; build first (make build)" % BIN)
    for name, term_env, answers in MODES:
        measure(name, term_env, answers, seconds, pattern_rows, columns, rows, cell)


if __name__ == "__main__":
    main()
