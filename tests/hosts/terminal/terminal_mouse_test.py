"""The mouse in a real terminal (tmux): the host asks for SGR mouse reports while a graphics
screen is shown, a click paints the cell under the pointer, and every way out switches the
reports off again with the terminal's modes as found; and in a real xterm under Xvfb showing the
editor as sixels, a drag made with xdotool paints the cells under the pointer."""
import os
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import BIN, _RUNNER, Pane, require_tools  # noqa: E402

PROMPT = "Enter pattern size (1 - 16 rows):"


def mouse_flags(pane):
    """(button-motion reports, SGR coordinates) that the program in the pane has asked for."""
    flags = pane.tmux("display", "-p", "-t", "vx", "#{mouse_button_flag} #{mouse_sgr_flag}")
    return tuple(int(f) for f in flags.split())


def wait_for_flags(pane, flags, what):
    deadline = time.time() + 10
    while mouse_flags(pane) != flags:
        if time.time() > deadline:
            raise AssertionError("mouse reports %s, not %s, %s; screen:\n%s"
                                 % (mouse_flags(pane), flags, what, pane.dump()))
        time.sleep(0.05)


def click(column, row, button=0):
    """A press and a release as an xterm sends them with SGR coordinates (cells from 1)."""
    return "\033[<%d;%d;%dM\033[<%d;%d;%dm" % (button, column, row, button, column, row)


def code_lines(rows):
    return [r for r in rows if r.startswith("PATTERN$")]


class MouseInTmux(unittest.TestCase):
    def setUp(self):
        self.pane = Pane()
        self.addCleanup(self.pane.close)

    def start_editor(self, mode):
        pane = self.pane
        pane.run("tile16", str(mode), env={"VEXTRA_DISPLAY": "terminal"})
        pane.answer_prompt(PROMPT, "2")
        pane.wait_for("Pattern View", what="the editor screen")
        wait_for_flags(pane, (1, 1), "on the editor screen")

    def test_a_click_paints_the_cell_under_the_pointer(self):
        # On 80 x 25 cells a cell shows 8 pixels across and 8 (mode 8) or 14 (mode 9) down, so
        # column 18 of text row 21 is the legend's red letter r (the fifth from column 10),
        # and cell 3 of grid row 2 (x 115..128) lies under column 15 of text row 5.
        for mode in (8, 9):
            with self.subTest(mode=mode):
                pane = self.pane
                self.start_editor(mode)
                # At the prompt no reports were asked for; the click goes in on the editor.
                pane.type(click(18, 21) + click(15, 5))
                # The release shows the pattern; Esc then lists its code.
                time.sleep(0.3)
                pane.keys("Escape")
                rows = pane.wait_for("save the code", what="the code screen")
                self.assertEqual(code_lines(rows), [
                    "PATTERN$ = CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)",
                    "PATTERN$ = PATTERN$ + CHR$(223) + CHR$(223) + CHR$(255) + CHR$(0)",
                ])
                self.assertEqual(mouse_flags(pane), (0, 0), "on the code screen")
                status, modes_kept = pane.answer_no_and_end()
                self.assertEqual(status, 0)
                self.assertTrue(modes_kept)
                self.assertEqual(mouse_flags(pane), (0, 0))

    def test_the_height_prompt_asks_for_no_reports(self):
        pane = self.pane
        pane.run("tile16", "8", env={"VEXTRA_DISPLAY": "terminal"})
        pane.wait_for(PROMPT)
        self.assertEqual(mouse_flags(pane), (0, 0))
        pane.type("1")
        pane.keys("Enter")
        pane.wait_for("Pattern View")
        wait_for_flags(pane, (1, 1), "on the editor screen")
        pane.keys("Escape")
        self.assertEqual(pane.answer_no_and_end(), (0, True))

    def test_a_signal_that_ends_the_program_switches_the_reports_off(self):
        pane = self.pane
        self.start_editor(8)
        os.kill(pane.pid(), signal.SIGTERM)
        self.assertEqual(pane.status(), 128 + signal.SIGTERM)
        before, after = pane.modes()
        self.assertEqual(after, before)
        self.assertEqual(mouse_flags(pane), (0, 0))

    def test_a_suspension_gives_the_shell_no_reports_and_takes_them_back(self):
        pane = self.pane
        self.start_editor(9)
        pane.keys("C-z")
        pane.wait_for(lambda s: any(r.startswith("$") for r in s[-3:]) or
                      any("Stopped" in r for r in s), what="the shell after Ctrl+Z")
        wait_for_flags(pane, (0, 0), "while the program is stopped")
        pane.type("fg")
        pane.keys("Enter")
        wait_for_flags(pane, (1, 1), "once the program goes on")
        pane.keys("Escape")
        status, modes_kept = pane.answer_no_and_end()
        self.assertEqual(status, 0)
        self.assertTrue(modes_kept)
        self.assertEqual(mouse_flags(pane), (0, 0))


@unittest.skipUnless(all(shutil.which(t) for t in ("Xvfb", "xterm", "xdotool", "xwininfo", "import")),
                     "Xvfb, xterm, xdotool, xwininfo or ImageMagick missing")
class MouseOnSixels(unittest.TestCase):
    """A real xterm (a VT340, so the editor shows as sixels) under an X server of the test's
    own: a drag along the grid's first row with xdotool paints it, and letting go shows it in
    the preview, so the cells under the pointer map to the frame pixels the image shows there."""

    def setUp(self):
        from terminal_sixel_test import XtermAsVt340  # noqa: E402
        self.dir = tempfile.mkdtemp(prefix="vx-mouse-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        with open(os.path.join(self.dir, "run.sh"), "w") as f:
            f.write(_RUNNER)
        command = ["sh", os.path.join(self.dir, "run.sh"), self.dir, "env",
                   "VEXTRA_DISPLAY=terminal", os.path.join(BIN, "tile16"), "8"]
        self.term = XtermAsVt340(self.dir, command)
        self.addCleanup(self.term.close)

    def record(self, name, timeout=20):
        path = os.path.join(self.dir, name)

        def text():
            if not os.path.exists(path):
                return ""
            with open(path) as f:
                return f.read().strip()
        return self.term.wait(text, name, timeout)

    def at(self, x, y):
        """The window pixel in the middle of what frame pixel (x, y) of mode 8 shows."""
        return (str(int((x + 0.5) * self.term.width / 640)),
                str(int((y + 0.5) * self.term.height / 200)))

    def test_a_drag_paints_the_cells_under_the_pointer(self):
        from terminal_sixel_test import near  # noqa: E402
        term = self.term
        self.record("pid")
        title = lambda: (lambda p: p[3][term.width * 3 // 4][1] > 150)(term.photo())  # noqa
        term.wait(title, "the title bar")
        term.keys("1", "Return")

        def pixel(photo, x, y):
            wx, wy = self.at(x, y)
            return photo[int(wy)][int(wx)]

        def shows(checks):
            photo = term.photo()
            return all(near(pixel(photo, x, y), name) for x, y, name in checks)

        preview = [(360, 44), (460, 82), (560, 120)]
        term.wait(lambda: shows([(x, y, "white") for x, y in preview]), "the editor in sixels")
        # The legend's red r (text row 21, column 18), then a drag from the first cell of the
        # row to the last.
        term.x("xdotool", "mousemove", "--window", term.window, *self.at(139, 164), "click", "1")
        term.x("xdotool", "mousemove", "--window", term.window, *self.at(89, 27),
               "mousedown", "1")
        for x in (130, 170, 202):
            term.x("xdotool", "mousemove", "--window", term.window, *self.at(x, 27))
        term.x("xdotool", "mouseup", "1")
        cells = [(83 + 16 * c + 7, 27, "red") for c in range(8)]
        term.wait(lambda: shows(cells + [(x, y, "red") for x, y in preview]),
                  "the painted row and its preview")
        term.keys("Escape")
        time.sleep(0.3)
        term.keys("n")
        time.sleep(0.3)
        term.keys("n")
        self.assertEqual(int(self.record("status")), 0)
        self.assertEqual(self.record("after"), self.record("before"))


if __name__ == "__main__":
    require_tools("tmux")
    unittest.main()
