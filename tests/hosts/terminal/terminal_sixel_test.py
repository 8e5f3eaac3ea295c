"""Real pixels where the terminal shows them: TILE16 in xterm as a VT340 (sixel graphics) under
an X server of the test's own (Xvfb), photographed with ImageMagick. The editor's pattern,
painted over the preview, must show in its colour inside the preview and nowhere else."""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import BIN, _RUNNER, require_tools  # noqa: E402

PR_SET_PDEATHSIG = 1

# Mode 8: 640 x 200 pixels; the preview viewport and the first grid cell, corners included.
PREVIEW = (320, 24, 600, 140)
FIRST_CELL = (83, 24, 96, 30)
EGA = {"black": (0, 0, 0), "red": (170, 0, 0), "light grey": (170, 170, 170),
       "white": (255, 255, 255)}
# Sixel colours come from the 256-colour cube (0xAA shows as 0xAF); the terminal's own text
# colours are further off (xterm's red is 205, its light grey 229), so they do not pass.
TOLERANCE = 12


def end_with_this_process():
    """For a child: the kernel ends it when the test's process goes, however that goes (a
    timeout of ctest included), so that no X server outlives the test."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class XtermAsVt340:
    def __init__(self, workdir, command):
        self.workdir = workdir
        self.xterm = None
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=end_with_this_process)
        try:
            self.start(read_fd, write_fd, command)
        except BaseException:
            self.close()
            raise

    def start(self, read_fd, write_fd, command):
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wait(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                                         capture_output=True).returncode == 0, "the X server")
        self.xterm_log = os.path.join(self.workdir, "xterm.log")
        # With several X servers starting at once an xterm now and then finds its display not
        # ready and ends at once: it gets another go.
        for _ in range(3):
            with open(self.xterm_log, "w") as log:
                self.xterm = subprocess.Popen(
                    ["xterm", "-ti", "vt340", "-geometry", "80x25+0+0", "-b", "0", "-w", "0",
                     "-bg", "black", "-fg", "white", "-e", *command],
                    env=self.env, stdout=log, stderr=log, preexec_fn=end_with_this_process)
            found = self.wait(lambda: self.find_window() or self.xterm.poll() is not None,
                              "the xterm window")
            if found is not True:
                self.window, self.width, self.height = found
                return
        with open(self.xterm_log) as log:
            raise AssertionError("xterm ended at start (display %s): %s"
                                 % (self.env["DISPLAY"], log.read().strip()))

    def x(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=20).stdout

    def find_window(self):
        """The xterm's window and its size, once it is shown at its size."""
        for window in self.x("xdotool", "search", "--class", "xterm").split():
            info = self.x("xwininfo", "-id", window)
            if "IsViewable" not in info:
                continue
            width = int(info.split("Width:")[1].split()[0])
            height = int(info.split("Height:")[1].split()[0])
            if width > 80 and height > 25:
                return window, width, height
        return None

    def wait(self, probe, what, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            result = probe()
            if result:
                return result
            time.sleep(0.1)
        raise AssertionError("waited %ss for %s" % (timeout, what))

    def keys(self, *names):
        # No window manager: the keyboard follows the pointer unless the focus is set.
        self.x("xdotool", "mousemove", "--window", self.window, "20", "20")
        self.x("xdotool", "windowfocus", "--sync", self.window)
        for name in names:
            if len(name) == 1:
                self.x("xdotool", "type", name)
            else:
                self.x("xdotool", "key", name)

    def photo(self):
        """The window's pixels as rows of (r, g, b)."""
        raw = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"],
                             env=self.env, capture_output=True, timeout=20).stdout
        w = self.width
        return [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)]
                for y in range(len(raw) // (3 * w))]

    def close(self):
        for p in (self.xterm, self.xvfb):
            if p is not None and p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()


def near(colour, name):
    return max(abs(a - b) for a, b in zip(colour, EGA[name])) <= TOLERANCE


class SixelsInXterm(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vx-sixel-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        with open(os.path.join(self.dir, "run.sh"), "w") as f:
            f.write(_RUNNER)
        # A display is there (the xterm's), so the terminal host is asked for by name.
        command = ["sh", os.path.join(self.dir, "run.sh"), self.dir, "env",
                   "VEXTRA_DISPLAY=terminal", os.path.join(BIN, "tile16"), "8"]
        self.term = XtermAsVt340(self.dir, command)
        self.addCleanup(self.term.close)

    def record(self, name, timeout=20):
        path = os.path.join(self.dir, name)
        return self.term.wait(lambda: os.path.exists(path) and open(path).read().strip(), name,
                              timeout)

    def screen_pixel(self, photo, x, y):
        """The photo's pixel at the centre of screen pixel (x, y) of mode 8 (640 x 200 over the
        terminal's 80 x 25 cells)."""
        return photo[int((y + 0.5) * self.term.height / 200)][int((x + 0.5) * self.term.width / 640)]

    def wait_for_pixels(self, checks, what):
        """Waits until every (x, y, colour name) of checks holds in a photo."""
        seen = []

        def holds():
            photo = self.term.photo()
            seen[:] = [(x, y, name, self.screen_pixel(photo, x, y)) for x, y, name in checks]
            return all(near(colour, name) for x, y, name, colour in seen)
        try:
            self.term.wait(holds, what)
        except AssertionError as e:
            if os.environ.get("VEXTRA_KEEP_PHOTO"):
                self.term.x("import", "-window", self.term.window, os.environ["VEXTRA_KEEP_PHOTO"])
            raise AssertionError("%s; last seen: %s" % (e, seen)) from None

    def test_the_pattern_shows_in_the_preview_as_pixels(self):
        term = self.term
        self.record("pid")
        # The height prompt (text), then a pattern of one row.
        title = lambda: (lambda p: p[3][term.width * 3 // 4][1] > 150)(term.photo())  # noqa
        term.wait(title, "the title bar")
        term.keys("1", "Return")
        left, top, right, bottom = PREVIEW
        inside = [(left + 40, top + 20), ((left + right) // 2, (top + bottom) // 2),
                  (right - 40, bottom - 20)]
        # The editor as sixels: the preview filled with the initial pattern, the grid's cells
        # in light grey.
        self.wait_for_pixels([(x, y, "white") for x, y in inside] +
                             [((FIRST_CELL[0] + FIRST_CELL[2]) // 2, FIRST_CELL[1] + 3,
                               "light grey")], "the editor screen in sixels")
        # All eight cells red, then Enter: the preview shows red, and only the preview.
        for _ in range(8):
            term.keys("r", "Left")
        term.keys("Return")
        # Left of the preview (short of the frame's lines at x 300 and 302), below it, and in the
        # empty part of the grid's side.
        outside = [(left - 12, (top + bottom) // 2), ((left + right) // 2, bottom + 6),
                   (200, 100)]
        self.wait_for_pixels([(x, y, "red") for x, y in inside] +
                             [(x, y, "black") for x, y in outside], "the red preview")
        term.keys("Escape")
        time.sleep(0.3)
        term.keys("n")
        time.sleep(0.3)
        term.keys("n")
        self.assertEqual(int(self.record("status")), 0)
        self.assertEqual(self.record("after"), self.record("before"))


if __name__ == "__main__":
    require_tools("Xvfb", "xterm", "xdotool", "xwininfo", "import")
    unittest.main()
