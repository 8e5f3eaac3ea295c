"""Keys typed into the window reach the program as the PC keyboard codes them: a program that
writes the code of every key it gets (key_echo) runs in the window, xdotool types a table of keys
one at a time, and each key's codes are awaited in the host's trace before the next is sent, so a
slow machine only makes the test slower. A typed character that code page 437 cannot show is not
delivered: the window beeps. At the end the codes come back on standard output as well."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import WindowRun, Xvfb, bind_keysyms, eventually  # noqa: E402

# xdotool key name, the codes the program reads (an extended key is 0 and its scan code), and
# whether the window beeps instead.
KEYS = [
    ("a", [97]), ("shift+a", [65]), ("asciitilde", [126]), ("space", [32]), ("9", [57]),
    ("Return", [13]), ("KP_Enter", [13]), ("Escape", [27]), ("BackSpace", [8]), ("Tab", [9]),
    ("shift+Tab", [0, 15]),
    ("Up", [0, 72]), ("Down", [0, 80]), ("Left", [0, 75]), ("Right", [0, 77]),
    ("Home", [0, 71]), ("End", [0, 79]), ("Prior", [0, 73]), ("Next", [0, 81]),
    ("Insert", [0, 82]), ("Delete", [0, 83]),
    ("KP_Up", [0, 72]), ("KP_Home", [0, 71]), ("KP_Delete", [0, 83]),  # keypad, Num Lock off
    ("F1", [0, 59]), ("F2", [0, 60]), ("F3", [0, 61]), ("F4", [0, 62]), ("F5", [0, 63]),
    ("F6", [0, 64]), ("F7", [0, 65], True), ("F10", [0, 68]),  # key_echo beeps on F7
    ("F11", [0, 133]), ("F12", [0, 134]), ("shift+F12", [0, 136]),
    ("ctrl+F2", [0, 95]), ("alt+F2", [0, 105]),
    # Modifiers with the cursor keys, as the PC's BIOS gives them.
    ("ctrl+Left", [0, 115]), ("ctrl+Right", [0, 116]), ("ctrl+Up", [0, 141]),
    ("ctrl+Down", [0, 145]), ("ctrl+Home", [0, 119]), ("ctrl+End", [0, 117]),
    ("ctrl+Prior", [0, 132]), ("ctrl+Next", [0, 118]), ("alt+Left", [0, 155]),
    ("ctrl+c", [3]), ("ctrl+a", [1]), ("ctrl+z", [26]), ("ctrl+y", [25]),
    ("ctrl+bracketleft", [27]), ("ctrl+Return", [10]),
    # Alt and a key of the layout: the extended key of that key, and no text.
    ("alt+x", [0, 45]), ("alt+shift+x", [0, 45]), ("alt+1", [0, 120]), ("alt+space", [32]),
    ("eacute", [130]), ("udiaeresis", [129]), ("sterling", [156]),  # typed text beyond ASCII
    # An accent typed with a dead key, through the input method's compose table.
    ("dead_acute", []), ("e", [130]), ("dead_diaeresis", []), ("u", [129]),
    ("EuroSign", [], True),  # not in code page 437: a beep and nothing typed
    ("ctrl+shift+c", []),  # the window's copy key: the programs never see it
]
END = ("F9", [0, 67])  # key_echo ends on it
WAIT = 30  # seconds for one key on a loaded machine


def codes(out):
    return [int(n) for n in re.findall(r"\d+", out)]


def trace_codes(run):
    got = []
    for _, kind, fields in run.trace.lines():
        if kind == "key":
            ch, scan = int(fields[0]), int(fields[1])
            got += [ch] if ch else [0, scan]
    return got


def beeps(run):
    return sum(1 for _, kind, _ in run.trace.lines() if kind == "beep")


def type_each(run, keys):
    """Sends each key and waits until its codes (or its beep) are in the trace; a key that gives
    nothing shows as nothing between the keys around it."""
    expected, beeped = [], 0
    for name, key_codes, *beep in keys:
        run.key(name)
        expected += key_codes
        beeped += 1 if beep else 0

        def arrived():
            got = trace_codes(run)
            assert got[:len(expected)] == expected[:len(got)], \
                "after %s: codes %s, expected %s" % (name, got, expected)
            assert len(got) == len(expected), "after %s: still waiting for %s" % (
                name, expected[len(got):])
            assert beeps(run) == beeped, "after %s: %d beeps, expected %d" % (
                name, beeps(run), beeped)
        eventually(arrived, WAIT)
    return expected


def main():
    xsession.require_tools()
    path = os.environ.get("VEXTRA_KEY_ECHO")
    if not path or not os.path.exists(path):
        print("skipped: no key_echo program (VEXTRA_KEY_ECHO)")
        sys.exit(xsession.SKIPPED)
    with Xvfb() as x:
        bind_keysyms(x.display, ["eacute", "udiaeresis", "sterling", "EuroSign", "dead_acute",
                                 "dead_diaeresis"])
        with WindowRun(x, "key_echo", path=path) as run:
            run.wait_shown(mode=0, timeout=WAIT)
            expected = type_each(run, KEYS + [END])
            status, out, err = run.close_kept()
            assert status == 0, (status, err)
            assert codes(out) == expected, "codes %s, expected %s" % (codes(out), expected)
            print("%d keys as the PC codes them" % len(KEYS))

        # A held key repeats as the X server's auto-repeat sends it (Xvfb: after 660 ms, 25 a
        # second), as the PC's keyboard repeats: held until six have come.
        with WindowRun(x, "key_echo", path=path) as run:
            run.wait_shown(mode=0, timeout=WAIT)
            x.xdotool("keydown", "x")
            try:
                def repeated():
                    got = trace_codes(run)
                    assert set(got) <= {ord("x")}, got
                    assert len(got) >= 6, "%d x so far" % len(got)
                eventually(repeated, WAIT)
            finally:
                x.xdotool("keyup", "x")
            held = len(trace_codes(run))
            run.key(END[0])
            status, out, err = run.close_kept()
            assert status == 0, (status, err)
            got = codes(out)
            assert got[-2:] == END[1] and set(got[:-2]) == {ord("x")}, got
            print("a held key repeats: %d times" % held)


if __name__ == "__main__":
    main()
