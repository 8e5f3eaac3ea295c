"""When a program ends, the window keeps its last screen, with a title that says so, until a key,
a click or closing the window; the text rows are on standard output before that, and the exit
status is the program's own, whatever closes the window. Ctrl+Shift+C copies the screen's text to
the clipboard (read back with xclip), in text and graphics modes, and no program sees the key;
on an editor's code screen it copies only the code lines."""
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import (WindowRun, Xvfb, check_text_screen, eventually, send_wm_delete,  # noqa: E402
                      vxrun)

WAIT = 30  # seconds, for a loaded machine


def clipboard(x):
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=x.env(),
                          capture_output=True, timeout=15, check=True).stdout.decode("utf-8")


def copy(x, run):
    """Ctrl+Shift+C, once the host reports the copy; the clipboard's text."""
    before = sum(1 for _, kind, _ in run.trace.lines() if kind == "copied")
    run.key("ctrl+shift+c")
    eventually(lambda: assert_count(run, "copied", before + 1), WAIT)
    return clipboard(x)


def assert_count(run, kind, n):
    got = sum(1 for _, k, _ in run.trace.lines() if k == kind)
    assert got == n, "%d %s lines, expected %d" % (got, kind, n)


def assert_keys(run, n):
    assert len(trace_keys(run)) == n, trace_keys(run)


def trace_keys(run):
    return [(int(f[0]), int(f[1])) for _, kind, f in run.trace.lines() if kind == "key"]


def kept_usage_screen(x):
    """TILE16 without an argument shows its usage screen and ends without asking for a key: the
    window shows that screen, standard output has its rows at once, and only a real key ends
    the wait (Shift alone and the copy key do not)."""
    usage = vxrun.run("tile16")
    with WindowRun(x, "tile16") as run:
        run.wait_ended(WAIT)
        assert run.output_so_far() == usage.stdout.decode("utf-8"), run.output_so_far()
        ended_at = next(us for us, kind, _ in run.trace.lines() if kind == "ended")

        def shown_after_end():
            later = [s for s in run.trace.shown() if s.us > ended_at]
            assert later, "nothing shown since the end"
            return later[0]
        shown = eventually(shown_after_end, WAIT)
        eventually(lambda: check_text_screen(x, run, shown, usage.snap), WAIT)
        run.key("shift")
        assert copy(x, run) == usage.stdout.decode("utf-8")
        assert run.proc.poll() is None, "Shift or the copy key closed the kept window"
        status, out, err = run.close_kept("Return")
        assert (status, err) == (0, ""), (status, err)
        assert out == usage.stdout.decode("utf-8"), out
    print("usage screen kept until a key, and copied")


def click(x, run):
    x.xdotool("mousemove", "--window", str(run.window), "50", "50", "click", "1")


CLOSERS = [
    ("a key", lambda x, run: run.key("Escape")),
    ("a click", click),
    ("WM_DELETE_WINDOW", lambda x, run: send_wm_delete(x.display, run.window)),
    ("xdotool windowclose", lambda x, run: x.xdotool("windowclose", str(run.window))),
    ("SIGTERM", lambda x, run: run.proc.send_signal(signal.SIGTERM)),
    ("SIGINT", lambda x, run: run.proc.send_signal(signal.SIGINT)),
]


def closers(x, key_echo):
    """key_echo ends with status 3 on F8; every way of closing the kept window keeps that."""
    for name, close in CLOSERS:
        with WindowRun(x, "key_echo", path=key_echo) as run:
            run.wait_shown(mode=0, timeout=WAIT)
            run.key("a", "F8")
            run.wait_ended(WAIT)
            assert run.output_so_far().split() == ["97", "0", "66"], run.output_so_far()
            close(x, run)
            status, out, err = run.finish(WAIT)
            assert (status, err) == (3, ""), "%s: %r" % (name, (status, err))
            assert out.split() == ["97", "0", "66"], out
        print("kept window closed by %s: the program's status 3" % name)


def copy_while_running(x, key_echo):
    """Text mode: the screen's rows; graphics mode: the text written on it (labels, key help),
    as the rows on standard output give it. The programs never see the key."""
    with WindowRun(x, "key_echo", path=key_echo) as run:
        run.wait_shown(mode=0, timeout=WAIT)
        run.key("a", "b")
        eventually(lambda: assert_keys(run, 2), WAIT)
        assert copy(x, run) == " 97  98\n", clipboard(x)
        run.key("F9")
        status, out, err = run.close_kept()
        assert (status, err) == (0, ""), (status, err)
        assert out.split() == ["97", "98", "0", "67"], out
    print("text screen copied")

    editor = vxrun.run("tile16", ["8"], b"3\r")
    with WindowRun(x, "tile16", ["8"]) as run:
        run.wait_shown(mode=0, timeout=WAIT)
        run.type("3")
        run.key("Return")
        run.wait_shown(mode=8, timeout=WAIT)
        text = copy(x, run)
        assert text == editor.stdout.decode("utf-8"), text
        assert "Pattern Bytes" in text, text
        assert trace_keys(run) == [(ord("3"), 0), (13, 0)], trace_keys(run)
    print("graphics screen: its text copied")


def saved_code(program, args, keys):
    """The code lines that the editor saves after the keys, with LF line ends."""
    saved = vxrun.run(program, args, keys + b"Ycode.bas\rN")
    with open(os.path.join(saved.cwd, "code.bas"), "rb") as f:
        return f.read().decode("ascii").replace("\r\n", "\n")


def copy_code_lines(x):
    """On the code screen only the code lines, a TILE4 line that wraps over three rows as one
    line; on the next screen the screen's text again."""
    for program, args, typed, code_keys in (
            ("tile16", ["8"], ["2", "Return", "r", "Return", "Escape"], b"2\rr\r\x1b"),
            ("tile4", ["2"], ["16", "Return", "space", "Return", "Escape"], b"16\r \r\x1b")):
        expected = saved_code(program, args, code_keys)
        assert expected.count("\n") == (2 if program == "tile16" else 1), expected
        with WindowRun(x, program, args) as run:
            run.wait_shown(mode=0, timeout=WAIT)
            run.type(typed[0])
            for key in typed[1:]:
                run.key(key)
            eventually(lambda: assert_count(run, "key", len(typed[0]) + len(typed) - 1), WAIT)
            run.wait_shown(mode=0, timeout=WAIT)
            text = eventually(lambda: copied_code(x, run, expected), WAIT)
            assert text == expected, text
            run.type("n")  # not saved; the next question is on the same screen
            run.type("y")  # a new pattern: the height prompt on a cleared screen
            eventually(lambda: assert_count(run, "key", len(typed[0]) + len(typed) + 1), WAIT)
            text = eventually(lambda: copied_prompt(x, run), WAIT)
            assert text != expected and text.startswith(" Vextra Utilities"), text
        print("%s's code screen: only the code lines copied" % program)


def copied_code(x, run, expected):
    text = copy(x, run)
    assert text == expected, text
    return text


def copied_prompt(x, run):
    text = copy(x, run)
    assert "rows" in text, text
    return text


def main():
    xsession.require_tools()
    if shutil.which("xclip") is None:
        print("skipped: missing xclip")
        sys.exit(xsession.SKIPPED)
    key_echo = os.environ.get("VEXTRA_KEY_ECHO")
    if not key_echo or not os.path.exists(key_echo):
        print("skipped: no key_echo program (VEXTRA_KEY_ECHO)")
        sys.exit(xsession.SKIPPED)
    with Xvfb() as x:
        kept_usage_screen(x)
        closers(x, key_echo)
        copy_while_running(x, key_echo)
        copy_code_lines(x)


if __name__ == "__main__":
    main()
