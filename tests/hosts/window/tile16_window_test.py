"""TILE16 in a real window: the editor, the code screen and the end of a pattern cycle, typed
with xdotool and checked on screenshots of the X server against what the headless host records
for the same keys; at the end the window keeps the last screen until a key."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import (Picture, WindowRun, Xvfb, check_text_screen, eventually,  # noqa: E402
                      standard_colours, vxrun)

COLOURS = standard_colours()
GREY, WHITE, CYAN, LIGHT_CYAN = COLOURS[7], COLOURS[15], COLOURS[3], COLOURS[11]
# Mode 8's editor with three rows: the grid, the preview viewport, the frame lines.
GRID_X, GRID_Y, STEP_X, STEP_Y, CELL_W, CELL_H = 83, 24, 16, 8, 14, 7
PREVIEW = (320, 24, 600, 140)
# The blinking cursor box around the top-left cell: its colour depends on the moment.
BOX = (82, 23, 97, 31)


def fail(text):
    raise AssertionError(text)


def check_shape(shown):
    assert abs(shown.w * 3 - shown.h * 4) <= 4, "picture %dx%d is not 4:3" % (shown.w, shown.h)
    assert shown.w <= shown.output_w and shown.h <= shown.output_h


def check_editor(x, run, shown, headless):
    """The editor as a user sees it after the first height, and every pixel as the headless host has it."""
    shot = x.screenshot()
    pic = Picture(shot, run, shown, 640, 200)
    for r in range(3):
        for c in range(8):
            cx, cy = GRID_X + c * STEP_X + CELL_W // 2, GRID_Y + r * STEP_Y + CELL_H // 2
            assert pic.at(cx, cy) == GREY, "grid cell %d,%d shows %s" % (r + 1, c + 1, pic.at(cx, cy))
    left, top, right, bottom = PREVIEW
    for px in range(left + 1, right, 23):
        for py in range(top + 1, bottom, 11):
            assert pic.at(px, py) == WHITE, "preview at %d,%d shows %s" % (px, py, pic.at(px, py))
    for px in (0, 150, 299, 303, 450, 620):
        assert pic.at(px, 10) == LIGHT_CYAN, "horizontal line at x %d" % px
    for line_x in (300, 302):
        for py in (0, 60, 130, 199):
            assert pic.at(line_x, py) == CYAN, "vertical line x %d at y %d" % (line_x, py)
    assert pic.at(301, 60) == COLOURS[0], "the gap between the vertical lines"
    check_pixels(shot, run, shown, headless)


def check_pixels(shot, run, shown, headless):
    """Every pixel of the graphics screen as the headless host has it, but for the blinking box;
    no colour that the screen does not have (nearest neighbour, no blend); black bars."""
    pic = Picture(shot, run, shown, 640, 200)
    palette = [p.upper() for p in headless.snap["palette"]]
    for py in range(200):
        row = headless.snap["pixels"][py]
        for px in range(640):
            if BOX[0] <= px <= BOX[2] and BOX[1] <= py <= BOX[3]:
                continue
            want = palette[int(row[px], 16)]
            assert pic.at(px, py) == want, "pixel %d,%d: %s, not %s" % (px, py, pic.at(px, py), want)
    # Nearest-neighbour scaling: no colour in the picture that the screen does not have.
    assert pic.colours() <= set(palette), pic.colours() - set(palette)
    check_bars(shot, run, shown)


def check_bars(shot, run, shown):
    """The window around the picture is black."""
    left, top = run.origin
    right, bottom = shown.x + shown.w, shown.y + shown.h
    bars = [(0, 0, shown.output_w, shown.y), (0, bottom, shown.output_w, shown.output_h - bottom),
            (0, shown.y, shown.x, shown.h), (right, shown.y, shown.output_w - right, shown.h)]
    for x, y, w, h in bars:
        if w > 0 and h > 0:
            assert shot.colours_in(left + x, top + y, w, h) == {"000000"}, (x, y, w, h)


def check_roll_and_flip(x):
    """Ctrl+Right and F2 typed into the window reach the editor: on a pattern of one row, a cell
    painted on the first column ends on the seventh after a roll to the right and a flip left to
    right, and the code screen shows the code of r typed on the seventh cell."""
    direct = vxrun.run("tile16", ["8"], b"1\r" + b"\0M" * 6 + b"r\r\x1bnn")
    expected = [r for r in direct.stdout.decode("utf-8").splitlines() if r.startswith("PATTERN$")]
    assert expected == ["PATTERN$ = CHR$(253) + CHR$(253) + CHR$(255) + CHR$(0)"], expected
    with WindowRun(x, "tile16", ["8"]) as run:
        run.wait_shown(mode=0)
        run.type("1")
        run.key("Return")
        run.wait_shown(mode=8)
        run.type("r")
        run.key("ctrl+Right", "F2", "Escape")
        run.type("nn")
        run.wait_ended()
        status, out, err = run.close_kept()
        assert status == 0, (status, err)
        got = [r for r in out.splitlines() if r.startswith("PATTERN$")]
        assert got == expected, out
        print("Ctrl+Right and F2 rolled and flipped the pattern")


def main():
    xsession.require_tools()
    keys_editor = b"3\r"
    keys_painted = keys_editor + b"r\r"
    keys_code = keys_painted + b"\x1b"
    keys_end = keys_code + b"nn"
    editor = vxrun.run("tile16", ["8"], keys_editor)
    painted = vxrun.run("tile16", ["8"], keys_painted)
    code = vxrun.run("tile16", ["8"], keys_code)
    end = vxrun.run("tile16", ["8"], keys_end)
    assert editor.snap and editor.snap["mode"] == 8, "headless editor run: %r" % editor.stderr
    assert painted.snap and painted.snap["mode"] == 8, painted.stderr
    assert code.snap and code.snap["mode"] == 0, "headless code screen run: %r" % code.stderr
    assert end.status == 0, end.stderr

    with Xvfb() as x, WindowRun(x, "tile16", ["8"]) as run:
        prompt = run.wait_shown(mode=0)
        check_shape(prompt)
        # Twice the size of the 640-pixel screen, as the 1600 x 1200 display holds that.
        assert (prompt.output_w, prompt.output_h) == (1280, 960), vars(prompt)
        assert x.xdotool("getwindowname", str(run.window)).strip() == "TILE16"
        run.type("3")
        run.key("Return")
        shown = run.wait_shown(mode=8)
        # No whole-number scale of 640 x 200 near 4:3 fits the first window: the sharp 4:3 box.
        check_shape(shown)
        # One that fits 2 x 5 window pixels a PC pixel.
        x.xdotool("windowsize", str(run.window), "1280", "1000")
        def whole():
            s = run.latest_shown()
            assert (s.output_w, s.output_h, s.x, s.y, s.w, s.h) == (1280, 1000, 0, 0, 1280, 1000), \
                vars(s)
            check_editor(x, run, s, editor)
        eventually(whole)
        print("editor shown")

        # Changes drawn in part: a colour key fills the cell, Enter repaints the preview.
        run.type("r")
        run.key("Return")
        eventually(lambda: check_pixels(x.screenshot(), run, run.latest_shown(), painted))
        print("cell and preview changed")

        # A larger window: the same whole-number scale, bars around it.
        x.xdotool("windowsize", str(run.window), "1500", "1100")
        def resized():
            s = run.latest_shown()
            assert (s.output_w, s.output_h) == (1500, 1100), vars(s)
            assert (s.x, s.y, s.w, s.h) == (110, 50, 1280, 1000), vars(s)
            check_pixels(x.screenshot(), run, s, painted)
        eventually(resized)
        print("editor shown in a resized window")

        # The first window again for the code screen: 640 x 400 text has no whole-number scale
        # near 4:3 that fits, so it is drawn sharp, its prescale 2 x 2 stretched to 4:3.
        x.xdotool("windowsize", str(run.window), "1280", "960")
        eventually(lambda: (run.latest_shown().output_w, run.latest_shown().output_h) == (1280, 960)
                   or fail("not resized"))
        run.key("Escape")
        shown = run.wait_shown(mode=0, after=shown)
        eventually(lambda: check_text_screen(x, run, run.latest_shown(), code.snap))
        print("code screen shown")

        run.type("nn")
        # The program has ended: its last screen is on standard output at once, and stays in
        # the window until a key.
        run.wait_ended()
        out = run.output_so_far()
        assert "PATTERN$ = CHR$(127) + CHR$(127) + CHR$(255) + CHR$(0)" in out, out
        assert out == end.stdout.decode("utf-8"), "the window's last screen differs:\n" + out
        status, out, err = run.close_kept()
        assert status == 0, (status, err)
        assert out == end.stdout.decode("utf-8"), out
        assert err == "", err
        print("ended with status 0 and the code on standard output")

        check_roll_and_flip(x)


if __name__ == "__main__":
    main()
