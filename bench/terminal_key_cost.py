#!/usr/bin/env python3
"""What a key costs in the terminal host with symbol pictures: the processor time of TILE16
(its threads' run time from /proc, in nanoseconds) for each arrow key that moves the cursor box
in the editor, on a pseudo-terminal of 80 x 25 cells and on one of 400 x 120, side by side in
one run. The medians leave out the keys that met a turn of the blinking box.

    bench/terminal_key_cost.py [keys]   (default 200; VEXTRA_BIN: folder of the programs)

Goal: under 1 ms a key at 400 x 120, and not growing with the terminal's size.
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
SIZES = [(80, 25), (400, 120)]


def run_time_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
            total += int(f.read().split()[0])
    return total


class Terminal:
    def __init__(self, columns, rows):
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
               "TERM": "xterm-256color", "VEXTRA_DISPLAY": "terminal",
               "HOME": os.environ.get("HOME", "/tmp")}
        self.process = subprocess.Popen([os.path.join(BIN, "tile16"), "8"], stdin=slave,
                                        stdout=slave, stderr=slave, env=env,
                                        start_new_session=True,
                                        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.seen = b""

    def read_until_quiet(self, quiet=0.05, limit=10):
        """Reads until nothing has come for `quiet` seconds; returns the bytes read."""
        got = b""
        deadline = time.time() + limit
        while time.time() < deadline:
            ready, _, _ = select.select([self.master], [], [], quiet)
            if not ready:
                break
            data = os.read(self.master, 1 << 16)
            if not data:
                break
            got += data
        self.seen = (self.seen + got)[-8192:]
        return got

    def wait_for(self, text, limit=10):
        deadline = time.time() + limit
        while text not in self.seen:
            if time.time() > deadline:
                raise SystemExit("no %r from the program" % text)
            self.read_until_quiet(0.05, 0.5)

    def type(self, data):
        os.write(self.master, data)

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(timeout=10)
        os.close(self.master)


def key_cost(columns, rows, keys):
    terminal = Terminal(columns, rows)
    try:
        terminal.wait_for(b"pattern size")
        terminal.type(b"3\r")
        terminal.read_until_quiet(0.5)
        pid = terminal.process.pid
        per_key, sent = [], 0
        for i in range(keys):
            # Right, along the row and round again: eight places, more than the converted
            # pictures the host keeps, so every key is converted anew.
            before = run_time_ns(pid)
            terminal.type(b"\x1b[C")
            sent += len(terminal.read_until_quiet(0.03))
            per_key.append(run_time_ns(pid) - before)
        per_key.sort()
        return per_key[len(per_key) // 2] / 1e6, per_key[len(per_key) * 9 // 10] / 1e6, sent / keys
    finally:
        terminal.close()


def main():
    keys = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    if not os.access(os.path.join(BIN, "tile16"), os.X_OK):
        raise SystemExit("%s/tile16 not found; build first (make build)" % BIN)
    print("A key in the editor, terminal host with symbols (tile16 8, 3 rows, %d arrow keys):"
          % keys)
    figures = {}
    for columns, rows in SIZES:
        median, tenth, sent = key_cost(columns, rows, keys)
        figures[(columns, rows)] = median
        print("  %3d x %3d cells: %.3f ms of processor a key (median; 9 of 10 under %.3f ms), "
              "%.0f bytes sent" % (columns, rows, median, tenth, sent))
    small, large = figures[SIZES[0]], figures[SIZES[1]]
    print("  400 x 120 against 80 x 25: %.2f times    goal: under 1 ms, not growing with the size"
          % (large / small))


if __name__ == "__main__":
    main()
