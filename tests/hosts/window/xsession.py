"""An X server of the test's own for the window host: Xvfb on a free display, a program of the
package in a window on it, keys through xdotool, screenshots through ImageMagick's import, and
the window host's trace (VEXTRA_TRACE_PRESENT) to know when a picture has reached the window.

Nothing here waits a fixed time for something to happen: every wait polls, with a time limit.
"""
import ctypes
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "support"))
import vxrun  # noqa: E402

SKIPPED = 77
BIN = vxrun.BIN


def require_tools():
    """Skips the test (exit status 77) when a tool it needs is not installed."""
    missing = [t for t in ("Xvfb", "xdotool", "import") if shutil.which(t) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIPPED)


def eventually(check, timeout=5.0, interval=0.05):
    """Calls check until it returns without an AssertionError; the last failure after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return check()
        except AssertionError:
            if time.monotonic() >= deadline:
                raise
        time.sleep(interval)


class Xvfb:
    """An X server on a display number that Xvfb picks itself (-displayfd), without TCP."""

    def __init__(self, screen="1600x1200x24", options=()):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", screen,
             *options],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        # Xvfb writes the number once it accepts clients.
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                self.close()
                raise RuntimeError("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                self.close()
                raise RuntimeError("Xvfb ended at start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def env(self, **extra):
        e = dict(os.environ)
        e.pop("WAYLAND_DISPLAY", None)
        e["DISPLAY"] = self.display
        e.update(extra)
        return e

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True,
                              timeout=15, check=True).stdout

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                             capture_output=True, timeout=30, check=True).stdout
        return Screenshot(ppm)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Screenshot:
    """The root window as RGB pixels, from a binary PPM (P6)."""

    def __init__(self, ppm):
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos) + 1
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        assert fields[0] == b"P6" and fields[3] == b"255", fields
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:pos + 1 + self.width * self.height * 3]

    def rgb(self, x, y):
        """The pixel as "RRGGBB"."""
        i = (y * self.width + x) * 3
        return self.data[i:i + 3].hex().upper()

    def colours_in(self, x, y, w, h):
        """The set of "RRGGBB" colours of the rectangle."""
        found = set()
        for row in range(y, y + h):
            start = (row * self.width + x) * 3
            line = self.data[start:start + w * 3]
            found.update(line[i:i + 3] for i in range(0, len(line), 3))
        return {c.hex().upper() for c in found}


class Shown:
    """A "shown" line of the trace: the picture's place in the window and what it showed."""

    def __init__(self, us, fields):
        self.us = us
        self.mode, self.version = int(fields[0]), int(fields[1])
        self.x, self.y, self.w, self.h = (int(f) for f in fields[2:6])
        self.output_w, self.output_h = int(fields[6]), int(fields[7])


class Trace:
    def __init__(self, path):
        self.path = path

    def lines(self):
        if not os.path.exists(self.path):
            return []
        out = []
        with open(self.path, encoding="ascii") as f:
            for line in f:
                if not line.endswith("\n"):
                    break  # being written
                us, kind, *fields = line.split()
                out.append((int(us), kind, fields))
        return out

    def shown(self):
        return [Shown(us, fields) for us, kind, fields in self.lines() if kind == "shown"]


def send_wm_delete(display, window):
    """Asks the window to close as a window manager does when its close button is clicked: a
    WM_DELETE_WINDOW client message (there is no window manager on the test's X server)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x11.XOpenDisplay(display.encode())
    assert d, "cannot open " + display
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(d, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(d, window, 0, 0, ctypes.byref(event))
    x11.XFlush(d)
    x11.XCloseDisplay(d)


def bind_keysyms(display, names):
    """Puts keysyms that the X server's keyboard map lacks on unused keycodes, once, before the
    program starts. xdotool would otherwise bind a scratch keycode for each such key and undo it
    right after sending the key, and a client that reads the map a moment late sees another key.
    """
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int)]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int)]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x11.XOpenDisplay(display.encode())
    assert d, "cannot open " + display
    low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    x11.XDisplayKeycodes(d, ctypes.byref(low), ctypes.byref(high))
    count = high.value - low.value + 1
    table = x11.XGetKeyboardMapping(d, low.value, count, ctypes.byref(per))
    free = [low.value + k for k in range(count)
            if all(table[k * per.value + i] == 0 for i in range(per.value))]
    x11.XFree(table)
    assert len(free) >= len(names), "no unused keycodes"
    for keycode, name in zip(free, names):
        syms = (ctypes.c_ulong * 1)(x11.XStringToKeysym(name.encode()))
        x11.XChangeKeyboardMapping(d, keycode, 1, syms, 1)
    x11.XSync(d, 0)
    x11.XCloseDisplay(d)


class WindowRun:
    """A program of the package run with the window host on the X server, stdin from /dev/null
    (VEXTRA_DISPLAY=window forces the window even so)."""

    def __init__(self, x, program, args=(), env=None, path=None):
        self.x = x
        self.workdir = tempfile.mkdtemp(prefix="vx-window-")
        self.trace = Trace(os.path.join(self.workdir, "trace"))
        e = x.env(VEXTRA_DISPLAY="window", VEXTRA_TRACE_PRESENT=self.trace.path)
        e.pop("VEXTRA_SNAPSHOT", None)
        e.update(env or {})
        self.proc = subprocess.Popen([path or os.path.join(BIN, program), *args],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, cwd=self.workdir, env=e)
        self.window = None
        self.origin = (0, 0)
        self._out = b""

    def wait_shown(self, mode=None, after=None, timeout=10):
        """The first picture shown (of the mode, after the given one) once it is in the trace."""
        def check():
            assert self.proc.poll() is None, "the program ended: %s" % self.proc.returncode
            for s in self.trace.shown():
                if (mode is None or s.mode == mode) and (after is None or s.us > after.us):
                    return s
            raise AssertionError("no picture of mode %s shown" % mode)
        shown = eventually(check, timeout)
        if self.window is None:
            self.find_window()
        return shown

    def latest_shown(self):
        return self.trace.shown()[-1]

    def find_window(self):
        def check():
            try:
                ids = self.x.xdotool("search", "--pid", str(self.proc.pid)).split()
            except subprocess.CalledProcessError:
                ids = []
            assert ids, "no window of the program"
            return int(ids[0])
        self.window = eventually(check, 10)
        geometry = dict(line.split("=") for line in
                        self.x.xdotool("getwindowgeometry", "--shell", str(self.window)).split())
        self.origin = (int(geometry["X"]), int(geometry["Y"]))
        self.x.xdotool("windowfocus", "--sync", str(self.window))

    def title(self):
        return self.x.xdotool("getwindowname", str(self.window)).strip()

    def output_so_far(self):
        """What the program has written to standard output until now, without waiting for its
        end."""
        fd = self.proc.stdout.fileno()
        while select.select([fd], [], [], 0)[0]:
            chunk = os.read(fd, 65536)
            if not chunk:
                break
            self._out += chunk
        return self._out.decode("utf-8")

    def wait_ended(self, timeout=20):
        """Waits until the program has ended and the window keeps its last screen, with a title
        that says so."""
        def check():
            assert self.proc.poll() is None, "the program ended: %s" % self.proc.returncode
            assert any(kind == "ended" for _, kind, _ in self.trace.lines()), "not ended yet"
        eventually(check, timeout)
        if self.window is None:
            self.find_window()
        def title():
            assert self.title().endswith("(ended - press a key to close)"), self.title()
        eventually(title, timeout)

    def close_kept(self, key="space", timeout=15):
        """Closes the kept window with a key once the program has ended; (status, stdout,
        stderr)."""
        self.wait_ended()
        self.key(key)
        return self.finish(timeout)

    def type(self, text):
        self.x.xdotool("type", "--delay", "20", text)

    def key(self, *names):
        self.x.xdotool("key", "--delay", "20", *names)

    def finish(self, timeout=15):
        """Waits for the end; (status, stdout, stderr) as text."""
        try:
            out, err = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, err = self.proc.communicate()
            raise AssertionError("the program did not end; stderr: %r" % err.decode())
        return self.proc.returncode, (self._out + out).decode("utf-8"), err.decode("utf-8")

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.communicate()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Picture:
    """The picture of a screen image_w x image_h in a screenshot: where each image pixel shows."""

    def __init__(self, shot, run, shown, image_w, image_h):
        self.shot, self.shown = shot, shown
        self.image_w, self.image_h = image_w, image_h
        self.left = run.origin[0] + shown.x
        self.top = run.origin[1] + shown.y

    @staticmethod
    def _middle(i, image_length, picture_length):
        # Picture pixel p shows image pixel p * image_length // picture_length (nearest
        # neighbour), so image pixel i covers the picture pixels from the first below to the last.
        first = -(-i * picture_length // image_length)
        last = -(-(i + 1) * picture_length // image_length) - 1
        return (first + last) // 2

    def at(self, x, y):
        """The colour shown in the middle of the block of picture pixels of image pixel (x, y)."""
        sx = self.left + self._middle(x, self.image_w, self.shown.w)
        sy = self.top + self._middle(y, self.image_h, self.shown.h)
        return self.shot.rgb(sx, sy)

    def colours(self):
        return self.shot.colours_in(self.left, self.top, self.shown.w, self.shown.h)


def standard_colours():
    """The sixteen standard colours as "RRGGBB", by number."""
    return ["000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA", "AA5500", "AAAAAA",
            "555555", "5555FF", "55FF55", "55FFFF", "FF5555", "FF55FF", "FFFF55", "FFFFFF"]


def blank(ch):
    return ch in (" ", "\u00a0")


def check_text_screen(x, run, shown, snap):
    """The window shows the text screen of the snapshot: each cell only its two colours, and its
    foreground exactly where it has a glyph."""
    shot = x.screenshot()
    pic = Picture(shot, run, shown, 640, 400)
    colours = standard_colours()
    for r in range(25):
        for c in range(80):
            ch = snap["text"][r][c]
            fg, bg = colours[int(snap["fg"][r][c], 16)], colours[int(snap["bg"][r][c], 16)]
            seen = {pic.at(c * 8 + i, r * 16 + j) for i in range(8) for j in range(16)}
            where = "row %d column %d (%r)" % (r + 1, c + 1, ch)
            assert seen <= {fg, bg}, "%s shows %s, not %s on %s" % (where, seen, fg, bg)
            if blank(ch):
                assert seen == {bg}, where + " should be blank"
            elif fg != bg:
                assert fg in seen, where + " shows no glyph"
