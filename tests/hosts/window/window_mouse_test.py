"""The mouse in a real window: a click on the colour legend and drags over TILE16's grid, made
with xdotool at two window sizes (the picture 2 x 5 window pixels a PC pixel with no bars, then
the same with bars around it), must paint exactly what the headless host paints for the same pointer events at the
frame pixels under the pointer; a click on the bars paints nothing; the code is the same."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import Picture, WindowRun, Xvfb, eventually, vxrun  # noqa: E402

# Mode 8's grid: cell (r, c) from (83 + 16 (c - 1), 24 + 8 (r - 1)), 14 x 7 pixels; the legend's
# letters on text rows 21 and 23 from column 10, every second column.
GRID_X, GRID_Y, STEP_X, STEP_Y = 83, 24, 16, 8


def centre(r, c):
    return GRID_X + (c - 1) * STEP_X + 7, GRID_Y + (r - 1) * STEP_Y + 3


def letter(index, row=21):
    """A pixel inside the index-th letter (from 0) of a legend row."""
    return (10 + 2 * index - 1) * 8 + 3, (row - 1) * 8 + 4


def drag(points, button):
    """Pointer events: a press at the first point, moves with the button held, the release."""
    return [(x, y, button) for x, y in points] + [(points[-1][0], points[-1][1], 0)]


def click(point):
    return drag([point], 1)


class Mouse:
    """Pointer events made on the window with xdotool, at the window pixel in the middle of
    the block of picture pixels that shows each frame pixel."""

    def __init__(self, x, run):
        self.x, self.run, self.held = x, run, 0

    def play(self, shown, events):
        for fx, fy, buttons in events:
            wx = self.run.origin[0] + shown.x + Picture._middle(fx, 640, shown.w)
            wy = self.run.origin[1] + shown.y + Picture._middle(fy, 200, shown.h)
            self.move_to(wx, wy, buttons)

    def move_to(self, wx, wy, buttons):
        self.x.xdotool("mousemove", str(wx), str(wy))
        for button, number in ((1, "1"), (2, "3")):
            if buttons & button and not self.held & button:
                self.x.xdotool("mousedown", number)
            elif self.held & button and not buttons & button:
                self.x.xdotool("mouseup", number)
        self.held = buttons


def script(events):
    return b"".join(vxrun.pointer(x, y, b) for x, y, b in events)


def check_picture(shot, run, shown, headless, cursor_cell):
    """Every pixel of the graphics screen as the headless host has it, but for the blinking
    cursor box around the cell under the cursor."""
    pic = Picture(shot, run, shown, 640, 200)
    palette = [p.upper() for p in headless.snap["palette"]]
    bx, by = GRID_X + (cursor_cell[1] - 1) * STEP_X, GRID_Y + (cursor_cell[0] - 1) * STEP_Y
    for py in range(200):
        row = headless.snap["pixels"][py]
        for px in range(640):
            if bx - 1 <= px <= bx + 14 and by - 1 <= py <= by + 7:
                continue
            want = palette[int(row[px], 16)]
            assert pic.at(px, py) == want, "pixel %d,%d: %s, not %s" % (px, py, pic.at(px, py), want)


def main():
    xsession.require_tools()
    # At the first size: the red brush, then a drag along row 2 through three positions.
    first = click(letter(4)) + drag([centre(2, 1), centre(2, 4), centre(2, 8)], 1)
    # At the second: a fast drag of the right button along row 3, and a click on the bar.
    second = drag([centre(3, 8), centre(3, 2)], 2)
    keys = b"3\r"
    after_first = vxrun.run("tile16", ["8"], keys + script(first))
    after_second = vxrun.run("tile16", ["8"], keys + script(first + second))
    end = vxrun.run("tile16", ["8"], keys + script(first + second) + b"\x1bnn")
    assert after_first.snap and after_first.snap["mode"] == 8, after_first.stderr
    assert end.status == 0, end.stderr

    with Xvfb() as x, WindowRun(x, "tile16", ["8"]) as run:
        run.wait_shown(mode=0)
        run.type("3")
        run.key("Return")
        run.wait_shown(mode=8)
        x.xdotool("windowsize", str(run.window), "1280", "1000")
        def whole():
            s = run.latest_shown()
            assert (s.output_w, s.output_h, s.x, s.y, s.w, s.h) == (1280, 1000, 0, 0, 1280, 1000), \
                vars(s)
            return s
        shown = eventually(whole)
        mouse = Mouse(x, run)
        mouse.play(shown, first)
        eventually(lambda: check_picture(x.screenshot(), run, run.latest_shown(), after_first,
                                         (2, 8)))
        print("legend click and drag painted as headless, no bars")

        x.xdotool("windowsize", str(run.window), "1500", "1100")
        def resized():
            s = run.latest_shown()
            assert (s.output_w, s.output_h, s.x, s.y, s.w, s.h) == (1500, 1100, 110, 50, 1280,
                                                                    1000), vars(s)
            return s
        shown = eventually(resized)
        mouse.play(shown, second)
        # A click on the bar left of the picture, where no frame pixel is, paints nothing.
        mouse.move_to(run.origin[0] + 10, run.origin[1] + shown.y + 40, 1)
        mouse.move_to(run.origin[0] + 10, run.origin[1] + shown.y + 40, 0)
        eventually(lambda: check_picture(x.screenshot(), run, run.latest_shown(), after_second,
                                         (3, 2)))
        print("right-button drag painted as headless, picture with bars")

        run.key("Escape")
        run.type("nn")
        status, out, err = run.close_kept()
        assert status == 0, (status, err)
        assert out == end.stdout.decode("utf-8"), out
        assert "PATTERN$ = PATTERN$ + CHR$(0) + CHR$(0) + CHR$(255) + CHR$(0)" in out, out
        print("the code of the painted pattern on standard output")


if __name__ == "__main__":
    main()
