"""How the window host starts and where it cannot: SDL's offscreen driver with no X server at
all, the automatic choice when standard input is a terminal and a display is set, a display that
cannot be reached (a one-line note and a fallback, never a crash), and an end by a signal."""
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import BIN, Trace, Xvfb, eventually, vxrun  # noqa: E402

TILE16 = os.path.join(BIN, "tile16")


def clean_env(**extra):
    e = {k: v for k, v in os.environ.items()
         if k not in ("DISPLAY", "WAYLAND_DISPLAY", "VEXTRA_DISPLAY", "VEXTRA_SNAPSHOT",
                      "SDL_VIDEODRIVER")}
    e.update(extra)
    return e


def unused_display():
    n = 99
    while os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
        n += 1
    return ":%d" % n


def run_on_pty(args, env, timeout=20, tick=None):
    """Runs with standard input and output on a terminal; (status, terminal output, stderr).
    tick(proc, output so far) is called while it runs."""
    master, slave = pty.openpty()
    proc = subprocess.Popen(args, stdin=slave, stdout=slave, stderr=subprocess.PIPE, env=env,
                            cwd=tempfile.mkdtemp(prefix="vx-window-"))
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if select.select([master], [], [], 0.1)[0]:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the program ended and closed the terminal
                break
            if not chunk:
                break
            shown += chunk
        elif proc.poll() is not None:
            break
        if tick:
            tick(proc, shown)
    if proc.poll() is None:
        proc.kill()
    err = proc.communicate(timeout=10)[1].decode()
    os.close(master)
    return proc.returncode, shown, err


def offscreen_smoke():
    """No X server: SDL's offscreen driver draws into memory. The usage screen ends the program
    by itself; the editor's height prompt is shown, then a SIGTERM ends the run in order."""
    usage = vxrun.run("tile16")
    env = clean_env(VEXTRA_DISPLAY="window", SDL_VIDEODRIVER="offscreen")
    p = subprocess.run([TILE16], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=20)
    assert p.returncode == 0, p.stderr
    assert p.stdout == usage.stdout, p.stdout
    assert p.stderr == b"", p.stderr

    workdir = tempfile.mkdtemp(prefix="vx-window-")
    trace = Trace(os.path.join(workdir, "trace"))
    env["VEXTRA_TRACE_PRESENT"] = trace.path
    proc = subprocess.Popen([TILE16, "8"], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=workdir)
    try:
        def prompt_shown():
            assert proc.poll() is None, proc.communicate()
            shown = trace.shown()
            assert shown, "no picture shown"
            first = shown[0]
            assert first.mode == 0 and first.w * 3 == first.h * 4, vars(first)
        eventually(prompt_shown, 10)
        proc.send_signal(signal.SIGTERM)
        out, err = proc.communicate(timeout=10)
    finally:
        if proc.poll() is None:
            proc.kill()
    assert proc.returncode == 128 + signal.SIGTERM, (proc.returncode, err)
    assert "Enter pattern size (1 - 16 rows):" in out.decode(), out
    assert err.decode().endswith(": interrupted\n"), err
    print("offscreen: usage screen, height prompt, end by SIGTERM")


def unreachable_display():
    """VEXTRA_DISPLAY=window with no display to reach: one line, status 1. Chosen automatically
    (a terminal on standard input, DISPLAY set): one note, then the next host runs the program."""
    env = clean_env(VEXTRA_DISPLAY="window", DISPLAY=unused_display())
    p = subprocess.run([TILE16], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=20)
    lines = p.stderr.decode().splitlines()
    assert p.returncode == 1, (p.returncode, p.stderr)
    assert len(lines) == 1 and lines[0].startswith("TILE16: cannot open a window"), lines

    status, shown, err = run_on_pty([TILE16], clean_env(DISPLAY=unused_display()))
    lines = err.splitlines()
    assert status == 0, (status, err)
    assert lines and lines[0].startswith("TILE16: cannot open a window"), lines
    assert lines[0].endswith("; using the terminal"), lines
    assert b"screenmode" in shown, shown
    print("unreachable display: " + lines[0])


def automatic_choice():
    """A terminal on standard input and a display: the window, without VEXTRA_DISPLAY. The usage
    screen ends the program at once: its rows reach the terminal while the window keeps the
    screen, and a key in the window closes it."""
    with Xvfb() as x:
        workdir = tempfile.mkdtemp(prefix="vx-window-")
        trace = Trace(os.path.join(workdir, "trace"))
        env = clean_env(DISPLAY=x.display, VEXTRA_TRACE_PRESENT=trace.path)
        closing = []

        def close_when_kept(proc, shown):
            kinds = [kind for _, kind, _ in trace.lines()]
            kept = "ended" in kinds and "shown" in kinds[kinds.index("ended"):]
            # Closed only once the usage rows have reached the terminal.
            if closing or not kept or b"screenmode" not in shown:
                return
            window = x.xdotool("search", "--pid", str(proc.pid)).split()[0]
            x.xdotool("windowfocus", "--sync", window)
            x.xdotool("key", "space")
            closing.append(window)
        status, shown, err = run_on_pty([TILE16], env, tick=close_when_kept)
        assert status == 0 and err == "", (status, err)
        assert closing, "the window was not kept with the rows on the terminal"
        kinds = [kind for _, kind, _ in trace.lines()]
        assert kinds[:2] == ["open", "ended"] and "shown" in kinds, kinds
        assert b"screenmode" in shown, shown
    print("automatic choice: the window")


def main():
    xsession.require_tools()
    offscreen_smoke()
    unreachable_display()
    automatic_choice()


if __name__ == "__main__":
    main()
