"""Every PC pixel the same size in the window: a one-pixel checker in each graphics mode, shown
in windows of several sizes and read back from the X server. Where a whole-number scale near
4:3 fits, every PC pixel covers the same block of window pixels (the picture is compared, row
by row, with the checker drawn at that scale) and the picture is the tallest such; in a window
too small for one, the picture is the largest 4:3 box. The bars around the picture are black."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import WindowRun, Xvfb, eventually  # noqa: E402

BLACK = bytes(3)
# Mode: the screen's size, and windows with the scale expected in them (None: the sharp 4:3 box).
CASES = {
    1: ((320, 200), [((1280, 1000), (4, 5)), ((1000, 800), (3, 4)), ((700, 500), None)]),
    2: ((640, 200), [((1280, 1000), (2, 5)), ((1500, 1100), (2, 5)), ((1000, 800), None)]),
    7: ((320, 200), [((1000, 800), (3, 4)), ((1280, 1000), (4, 5))]),
    8: ((640, 200), [((1280, 1000), (2, 5)), ((1280, 960), None), ((700, 500), None)]),
    9: ((640, 350), [((1280, 1050), (2, 3)), ((1500, 1100), (2, 3)), ((1000, 800), None)]),
}


def window_rows(shot, run, size):
    """The rows of the window's pixels as bytes."""
    ox, oy = run.origin
    w, h = size
    return [shot.data[((oy + y) * shot.width + ox) * 3:((oy + y) * shot.width + ox + w) * 3]
            for y in range(h)]


def check_bars(rows, shown):
    for y, row in enumerate(rows):
        if shown.y <= y < shown.y + shown.h:
            outside = row[:shown.x * 3] + row[(shown.x + shown.w) * 3:]
        else:
            outside = row
        assert outside == BLACK * (len(outside) // 3), "a bar is not black in window row %d" % y


def check_whole(rows, shown, screen, factors):
    sx, sy = factors
    assert (shown.w, shown.h) == (screen[0] * sx, screen[1] * sy), \
        "picture %dx%d, not %dx%d PC pixels of %dx%d" % (shown.w, shown.h, *screen, sx, sy)
    lit = rows[shown.y][shown.x * 3:shown.x * 3 + 3]
    assert lit != BLACK, "the top-left PC pixel is not lit"
    # The checker at that scale: a PC row starts lit on even rows, dark on odd ones.
    even = (lit * sx + BLACK * sx) * (screen[0] // 2)
    odd = (BLACK * sx + lit * sx) * (screen[0] // 2)
    for y in range(shown.h):
        row = rows[shown.y + y][shown.x * 3:(shown.x + shown.w) * 3]
        want = even if (y // sy) % 2 == 0 else odd
        if row != want:
            first = next(i for i in range(0, len(row), 3) if row[i:i + 3] != want[i:i + 3]) // 3
            raise AssertionError("window row %d of the picture differs from the checker at "
                                 "%dx%d from column %d" % (y, sx, sy, first))


def check_sharp(shown, size):
    assert abs(shown.w * 3 - shown.h * 4) <= 4, "picture %dx%d is not 4:3" % (shown.w, shown.h)
    assert shown.w == size[0] or shown.h >= size[1] - 2, "the 4:3 box is not the largest"


def main():
    xsession.require_tools()
    checker = os.environ.get("VEXTRA_CHECKER")
    if not checker or not os.path.exists(checker):
        print("skipped: no checker program (VEXTRA_CHECKER)")
        sys.exit(xsession.SKIPPED)
    with Xvfb() as x:
        for mode, (screen, windows) in CASES.items():
            with WindowRun(x, "checker", [str(mode)], path=checker) as run:
                run.wait_shown(mode=mode)
                for size, factors in windows:
                    x.xdotool("windowsize", str(run.window), str(size[0]), str(size[1]))

                    def resized():
                        s = run.latest_shown()
                        assert (s.mode, s.output_w, s.output_h) == (mode, *size), vars(s)
                        return s
                    shown = eventually(resized)

                    def looks_right():
                        rows = window_rows(x.screenshot(), run, size)
                        check_bars(rows, shown)
                        if factors:
                            check_whole(rows, shown, screen, factors)
                        else:
                            check_sharp(shown, size)
                    eventually(looks_right)
                    print("mode %d in %dx%d: %s" % (mode, *size, "every PC pixel %dx%d" % factors
                                                    if factors else "the sharp 4:3 box"))
                run.type("q")
                status, _, err = run.close_kept()
                assert status == 0, (status, err)


if __name__ == "__main__":
    main()
