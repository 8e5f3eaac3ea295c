"""The window's first picture, which is drawn and sent only where it is not black over the black
that the X server paints as the window is shown, is pixel for pixel the picture drawn whole: a
program (first_picture.cpp) shows several screens so in an X server of the test's own and reads
each window back before and after drawing it whole. The root window is white, so that a window
the server did not paint black would show it."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from xsession import SKIPPED, Xvfb  # noqa: E402


def main():
    if shutil.which("Xvfb") is None:
        print("skipped: missing Xvfb")
        return SKIPPED
    # A white root window: a window that the server does not paint black shows white.
    with Xvfb(options=("-wr",)) as x:
        run = subprocess.run([os.environ["VEXTRA_FIRST_PICTURE"]], env=x.env(),
                             capture_output=True, text=True, timeout=60)
    print(run.stdout, end="")
    print(run.stderr, end="", file=sys.stderr)
    if run.returncode != 0:
        print("FAIL: status %d" % run.returncode)
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
