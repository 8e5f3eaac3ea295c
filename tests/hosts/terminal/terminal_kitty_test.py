"""TILE16 on a terminal with kitty graphics (TERM=xterm-kitty), played here by a pseudo-terminal
whose other side decodes every kitty command (chunks, base64, zlib) and keeps the images and
placements as kitty would. The picture that results must be the headless run's screen, pixel for
pixel; an idle editor's blinking must send no pixels once both states of its box are held; the
text screen after Esc must leave no image behind."""
import base64
import fcntl
import json
import os
import pty
import re
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import BIN  # noqa: E402

COLUMNS, ROWS, CELL_W, CELL_H = 80, 25, 8, 16
COMMAND = re.compile(rb"\x1b_G([^;\x1b]*)(?:;([^\x1b]*))?\x1b\\")
CURSOR = re.compile(rb"\x1b\[(\d*)(?:;\d*)?H")
# Mode 8: the preview viewport.
PREVIEW = (320, 24, 600, 140)


class KittyTerminal:
    """Images and placements as the commands leave them; each command checked on its way."""

    def __init__(self, test):
        self.test = test
        self.images = {}  # id: (width, height, rgb bytes)
        self.placed = {}  # id: (row, rows, z)
        self.row = 1
        self.pending = None
        self.actions = []
        self.unread = b""

    def feed(self, data):
        """Takes the next bytes the program wrote; a sequence cut by the read waits for its end."""
        data = self.unread + data
        at = 0
        while True:
            command = COMMAND.search(data, at)
            cursor = CURSOR.search(data, at)
            if cursor and (not command or cursor.start() < command.start()):
                self.row = int(cursor.group(1) or 1)
                at = cursor.end()
                continue
            if not command:
                tail = data[at:]
                start = tail.find(b"\x1b_G")
                if start < 0:
                    start = tail.rfind(b"\x1b")
                self.unread = tail[start:] if start >= 0 else b""
                return
            self.command(command.group(1).decode(), command.group(2) or b"")
            at = command.end()

    def command(self, control, payload):
        keys = dict(pair.split("=", 1) for pair in control.split(","))
        self.test.assertLessEqual(len(payload), 4096)
        if self.pending:
            self.test.assertEqual(set(keys), {"m"}, control)
            self.pending[1].append(payload)
        else:
            self.pending = (keys, [payload], self.row)
        if keys.get("m") == "1":
            return
        keys, chunks, row = self.pending
        self.pending = None
        action = keys["a"]
        self.actions.append(action if action != "d" else "d" + keys["d"])
        if "i" in keys:
            self.test.assertEqual(keys.get("q"), "2", "the terminal would answer: %s" % control)
        image = int(keys.get("i", 0))
        if action in ("T", "p"):
            self.test.assertEqual(keys.get("C"), "1", "the cursor would move")
            if action == "T":
                self.test.assertEqual((keys["f"], keys["o"]), ("24", "z"))
                width, height = int(keys["s"]), int(keys["v"])
                rgb = zlib.decompress(base64.b64decode(b"".join(chunks)))
                self.test.assertEqual(len(rgb), width * height * 3)
                self.images[image] = (width, height, rgb)
            self.test.assertIn(image, self.images)
            self.placed[image] = (row, int(keys["r"]), int(keys["z"]))
        elif action == "d" and keys["d"] == "A":
            for placed in self.placed:
                self.images.pop(placed, None)
            self.placed.clear()
        elif action == "d" and keys["d"] in "iI":
            self.placed.pop(image, None)
            if keys["d"] == "I":
                self.images.pop(image, None)
        else:
            self.test.fail("unexpected command %s" % control)

    def pixel(self, x, y):
        """The RGB shown at terminal pixel (x, y), or None where no image is."""
        shown = [(z, image, row) for image, (row, rows, z) in self.placed.items()
                 if (row - 1) * CELL_H <= y < (row - 1 + rows) * CELL_H]
        if not shown:
            return None
        _, image, row = max(shown)
        width, height, rgb = self.images[image]
        at = ((y - (row - 1) * CELL_H) * width + x) * 3
        return tuple(rgb[at:at + 3])


class Tile16WithKitty(unittest.TestCase):
    def setUp(self):
        self.kitty = KittyTerminal(self)
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", ROWS, COLUMNS, COLUMNS * CELL_W, ROWS * CELL_H))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
               "TERM": "xterm-kitty", "VEXTRA_DISPLAY": "terminal", "HOME": tempfile.gettempdir()}
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if os.environ.get(name):
                env[name] = os.environ[name]
        self.program = subprocess.Popen(
            [os.path.join(BIN, "tile16"), "8"], stdin=slave, stdout=slave, stderr=slave, env=env,
            start_new_session=True, preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.addCleanup(self.close)
        self.text = b""

    def close(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait(timeout=10)
        os.close(self.master)

    def read_until(self, done, what, timeout=20):
        deadline = time.time() + timeout
        while not done():
            left = deadline - time.time()
            if left <= 0:
                self.fail("waited %ss for %s" % (timeout, what))
            if select.select([self.master], [], [], left)[0]:
                try:
                    data = os.read(self.master, 1 << 16)
                except OSError:
                    data = b""
                if not data:
                    self.fail("the program ended while waiting for %s" % what)
                self.kitty.feed(data)
                self.text = (self.text + data)[-100000:]

    def type(self, keys):
        os.write(self.master, keys)

    def headless_screen(self, keys):
        with tempfile.TemporaryDirectory() as folder:
            prefix = os.path.join(folder, "screen")
            subprocess.run([os.path.join(BIN, "tile16"), "8"], input=keys, capture_output=True,
                           env=dict(os.environ, VEXTRA_DISPLAY="headless", VEXTRA_SNAPSHOT=prefix),
                           timeout=20)
            with open(prefix + ".json") as f:
                return json.load(f)

    def test_the_picture_is_the_screen_and_blinking_sends_no_pixels(self):
        kitty = self.kitty
        self.read_until(lambda: b"Enter pattern size" in self.text, "the height prompt")
        self.type(b"1\r")
        self.read_until(lambda: "T" in kitty.actions, "the editor's picture")
        # A red cell, and the pattern painted over the preview.
        self.type(b"r\r")
        screen = self.headless_screen(b"1\rr\r")
        palette = [tuple(bytes.fromhex(c)) for c in screen["palette"]]
        left, top, right, bottom = PREVIEW

        def preview_shown():
            for y in range(top, bottom + 1):
                for x in range(left, right + 1):
                    expected = palette[int(screen["pixels"][y][x], 16)]
                    # The terminal pixel at the centre of the screen's pixel.
                    shown = kitty.pixel((2 * x + 1) * COLUMNS * CELL_W // 1280,
                                        (2 * y + 1) * ROWS * CELL_H // 400)
                    if shown != expected:
                        return False
            return True
        self.read_until(preview_shown, "the headless run's preview, pixel for pixel")

        # Idle: the box blinks by placing and taking away images the terminal holds.
        start = len(kitty.actions)
        self.read_until(lambda: len(kitty.actions) - start >= 8, "eight turns of the blinking box")
        blinks = kitty.actions[start:]
        self.assertLessEqual(blinks.count("T"), 2, blinks)
        self.assertNotIn("T", blinks[4:], blinks)
        self.assertLessEqual(len(kitty.images), 4)

        # The code screen is text: no image is left, shown or kept.
        self.type(b"\x1b")
        self.read_until(lambda: b"save the code" in self.text, "the code screen")
        self.assertEqual((kitty.images, kitty.placed), ({}, {}))
        self.type(b"n")
        self.read_until(lambda: b"New pattern?" in self.text, "the last question")
        self.type(b"n")
        self.assertEqual(self.program.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main()
