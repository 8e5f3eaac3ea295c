"""Closing the window mid-edit ends TILE16 at once with status 0, the window's last text rows on
standard output: whether a window manager asks the window to close (what its close button does)
or another client destroys the window outright (xdotool windowclose)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import WindowRun, Xvfb, send_wm_delete  # noqa: E402

CLOSERS = [
    ("xdotool windowclose", lambda x, run: x.xdotool("windowclose", str(run.window))),
    ("WM_DELETE_WINDOW", lambda x, run: send_wm_delete(x.display, run.window)),
]


def main():
    xsession.require_tools()
    with Xvfb() as x:
        for name, close in CLOSERS:
            with WindowRun(x, "tile16", ["8"]) as run:
                run.wait_shown(mode=0)
                run.type("3")
                run.key("Return")
                run.wait_shown(mode=8)
                close(x, run)
                status, out, err = run.finish(timeout=10)
                assert status == 0, "%s: status %d, %r" % (name, status, err)
                assert err.splitlines() == [run.proc.args[0] + ": window closed"], "%s: %r" % (name, err)
                assert "Pattern Bytes" in out and "Pattern View" in out, "%s: %r" % (name, out)
                print(name + ": ended with status 0")


if __name__ == "__main__":
    main()
