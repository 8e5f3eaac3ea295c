"""Keys typed into the window reach the program as the PC keyboard codes them: a program that
writes the code of every key it gets (key_echo) runs in the window, xdotool types a table of keys,
and the codes come back on standard output when the window closes."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import WindowRun, Xvfb, bind_keysyms  # noqa: E402

# xdotool key name, the codes the program reads (an extended key is 0 and its scan code).
KEYS = [
    ("a", [97]), ("shift+a", [65]), ("asciitilde", [126]), ("space", [32]), ("9", [57]),
    ("Return", [13]), ("KP_Enter", [13]), ("Escape", [27]), ("BackSpace", [8]), ("Tab", [9]),
    ("shift+Tab", [0, 15]),
    ("Up", [0, 72]), ("Down", [0, 80]), ("Left", [0, 75]), ("Right", [0, 77]),
    ("Home", [0, 71]), ("End", [0, 79]), ("Prior", [0, 73]), ("Next", [0, 81]),
    ("Insert", [0, 82]), ("Delete", [0, 83]),
    ("KP_Up", [0, 72]), ("KP_Home", [0, 71]), ("KP_Delete", [0, 83]),  # keypad, Num Lock off
    ("F1", [0, 59]), ("F2", [0, 60]), ("F5", [0, 63]), ("F10", [0, 68]),
    ("ctrl+c", [3]), ("ctrl+a", [1]),
    ("eacute", [130]), ("udiaeresis", [129]), ("sterling", [156]),  # typed text beyond ASCII
    ("EuroSign", []),  # not in code page 437: nothing
    ("F12", []),  # not a key of the PC keyboard the programs know: nothing
]
END = ("F9", [0, 67])  # key_echo ends on it


def codes(out):
    return [int(n) for n in re.findall(r"\d+", out)]


def main():
    xsession.require_tools()
    path = os.environ.get("VEXTRA_KEY_ECHO")
    if not path or not os.path.exists(path):
        print("skipped: no key_echo program (VEXTRA_KEY_ECHO)")
        sys.exit(xsession.SKIPPED)
    with Xvfb() as x:
        bind_keysyms(x.display, ["eacute", "udiaeresis", "sterling", "EuroSign"])
        with WindowRun(x, "key_echo", path=path) as run:
            run.wait_shown(mode=0)
            run.key(*[name for name, _ in KEYS], END[0])
            status, out, err = run.finish()
            assert status == 0, (status, err)
            expected = [c for _, key_codes in KEYS for c in key_codes] + END[1]
            got = codes(out)
            assert got == expected, "codes %s, expected %s" % (got, expected)
            print("%d keys as the PC codes them" % len(KEYS))

        # A held key repeats as the X server's auto-repeat sends it (Xvfb: after 660 ms, 25 a
        # second), as the PC's keyboard repeats.
        with WindowRun(x, "key_echo", path=path) as run:
            run.wait_shown(mode=0)
            x.xdotool("keydown", "x", "sleep", "1.5", "keyup", "x")
            run.key(END[0])
            status, out, err = run.finish()
            assert status == 0, (status, err)
            got = codes(out)
            assert got[-2:] == END[1] and set(got[:-2]) == {ord("x")}, got
            assert len(got) - 2 >= 5, "only %d x for a key held 1.5 s" % (len(got) - 2)
            print("a held key repeats: %d times in 1.5 s" % (len(got) - 2))


if __name__ == "__main__":
    main()
