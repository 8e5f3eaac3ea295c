"""The X server goes away under a running program (Xvfb killed): the run ends with status 1 and a
one-line note, the last screen's text rows on standard output and the snapshot written, as the
headless host leaves them for the same keys. After the program's own end, while the window keeps
the last screen, the loss only ends that wait: the status stays the program's own."""
import atexit
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import WindowRun, Xvfb, vxrun  # noqa: E402

WAIT = 30
NOTE = ": the connection to the display was lost"

# Where the program stands when the server goes: keys typed, the mode then shown.
PLACES = [
    ("the height prompt", "", [], 0),
    ("the editor", "3", ["Return"], 8),
]


def lost_while_running():
    for name, text, keys, mode in PLACES:
        headless = vxrun.run("tile16", ["8"], text.encode() + b"\r" * len(keys))
        prefix = os.path.join(tempfile.mkdtemp(prefix="vx-window-"), "snap")
        atexit.register(shutil.rmtree, os.path.dirname(prefix), True)
        x = Xvfb()
        try:
            with WindowRun(x, "tile16", ["8"], env={"VEXTRA_SNAPSHOT": prefix}) as run:
                run.wait_shown(mode=0, timeout=WAIT)
                if text:
                    run.type(text)
                if keys:
                    run.key(*keys)
                run.wait_shown(mode=mode, timeout=WAIT)
                x.proc.kill()
                status, out, err = run.finish(WAIT)
                assert status == 1, "%s: status %d, %r" % (name, status, err)
                assert err.splitlines() == [run.proc.args[0] + NOTE], "%s: %r" % (name, err)
                assert out == headless.stdout.decode("utf-8"), "%s: %r" % (name, out)
                with open(prefix + ".json", encoding="utf-8") as f:
                    assert json.load(f) == headless.snap, name + ": the snapshot differs"
                assert os.path.getsize(prefix + ".png") > 0, name
        finally:
            x.close()
        print("server gone at %s: status 1, the screen's rows and the snapshot" % name)


def lost_while_kept(key_echo):
    x = Xvfb()
    try:
        with WindowRun(x, "key_echo", path=key_echo) as run:
            run.wait_shown(mode=0, timeout=WAIT)
            run.key("a", "F8")
            run.wait_ended(WAIT)
            x.proc.kill()
            status, out, err = run.finish(WAIT)
            assert (status, err) == (3, ""), (status, err)
            assert out.split() == ["97", "0", "66"], out
    finally:
        x.close()
    print("server gone while the screen was kept: the program's status 3")


def main():
    xsession.require_tools()
    lost_while_running()
    key_echo = os.environ.get("VEXTRA_KEY_ECHO")
    if key_echo and os.path.exists(key_echo):
        lost_while_kept(key_echo)


if __name__ == "__main__":
    main()
