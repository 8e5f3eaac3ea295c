"""How a run in the window ends when it does not end by itself: every signal whose default
action ends a process takes the way SIGTERM takes (the final text on standard output, the
snapshot, status 128 + the signal's number), and a save that fails ends the editor with
status 1 once its window is closed."""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import BIN, Trace, WindowRun, Xvfb, eventually  # noqa: E402

WAIT = 20
ENDING = ["SIGHUP", "SIGQUIT", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGINT", "SIGTERM"]


def clean_env(**extra):
    e = {k: v for k, v in os.environ.items()
         if k not in ("DISPLAY", "WAYLAND_DISPLAY", "VEXTRA_DISPLAY", "VEXTRA_SNAPSHOT",
                      "SDL_VIDEODRIVER")}
    e.update(extra)
    return e


def every_ending_signal():
    """SDL's offscreen driver: no X server is needed to show the height prompt."""
    for name in ENDING:
        sig = getattr(signal, name)
        workdir = tempfile.mkdtemp(prefix="vx-window-")
        trace = Trace(os.path.join(workdir, "trace"))
        snap = os.path.join(workdir, "snap")
        env = clean_env(VEXTRA_DISPLAY="window", SDL_VIDEODRIVER="offscreen",
                        VEXTRA_TRACE_PRESENT=trace.path, VEXTRA_SNAPSHOT=snap)
        proc = subprocess.Popen([os.path.join(BIN, "tile16"), "8"], env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, cwd=workdir)
        try:
            def prompt_shown():
                assert proc.poll() is None, proc.communicate()
                assert trace.shown(), "no picture shown"
            eventually(prompt_shown, WAIT)
            proc.send_signal(sig)
            out, err = proc.communicate(timeout=WAIT)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.communicate()
        assert proc.returncode == 128 + sig, (name, proc.returncode, err)
        assert "Enter pattern size (1 - 16 rows):" in out.decode(), (name, out)
        assert err.decode().endswith(": interrupted\n"), (name, err)
        with open(snap + ".json", encoding="utf-8") as f:
            assert "Enter pattern size (1 - 16 rows):" in "".join(json.load(f)["text"]), name
        print("%s: the final text, the snapshot, status %d" % (name, proc.returncode))


def failed_saves(x):
    """A name in a folder that is not there: the failure's message, then status 1."""
    for program, mode, waits_for_a_key in (("tile16", 8, False), ("tile4", 2, True)):
        with WindowRun(x, program, [str(mode)]) as run:
            run.wait_shown(mode=0, timeout=WAIT)
            run.type("1")
            run.key("Return")
            editor = run.wait_shown(mode=mode, timeout=WAIT)
            run.key("Escape")
            code = run.wait_shown(mode=0, after=editor, timeout=WAIT)
            run.type("ynodir/x.bas")
            run.key("Return")
            if waits_for_a_key:
                # "Hit any key to return to system", shown, then a pause before it takes keys.
                run.wait_shown(mode=0, after=code, timeout=WAIT)
                time.sleep(1)
                run.key("space")
            status, out, err = run.close_kept("Return", WAIT)
        assert status == 1, (program, status, err)
        assert "Path not found" in out, (program, out)
        print("%s: a failed save ends with status 1" % program)


def main():
    every_ending_signal()
    xsession.require_tools()
    with Xvfb() as x:
        failed_saves(x)


if __name__ == "__main__":
    main()
