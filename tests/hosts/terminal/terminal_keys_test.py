"""Keys through a real terminal: what tmux sends for each key, and what xterm, VT220, rxvt and
the Linux console send (as raw bytes, with TERM naming that terminal), reach the program as the
PC's key codes. The program is key_codes, which polls the keyboard as the editors do."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import Pane, require_tools  # noqa: E402

KEY_CODES = os.environ.get("VEXTRA_KEY_CODES", "key_codes")

# tmux key names: tmux sends them in its own terminal's forms.
NAMED = [
    (["Up", "Down", "Left", "Right"], "0:72 0:80 0:75 0:77"),
    (["Home", "End", "PPage", "NPage", "IC", "DC"], "0:71 0:79 0:73 0:81 0:82 0:83"),
    (["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"],
     "0:59 0:60 0:61 0:62 0:63 0:64 0:65 0:66 0:67 0:68"),
    (["Enter", "Tab", "BSpace", "C-h", "C-c", "BTab"], "13 9 8 8 3 0:15"),
    # With modifiers, as the PC keyboard gives them.
    (["C-Up", "C-Right", "F11", "F12", "S-F1", "C-F2", "M-F3", "M-a", "M-1", "C-PageDown"],
     "0:141 0:116 0:133 0:134 0:84 0:95 0:106 0:30 0:120 0:118"),
    (["C-Left", "C-Down", "C-Home", "C-End", "C-y", "M-x"],
     "0:115 0:145 0:119 0:117 25 0:45"),
]

# Raw bytes as each terminal sends them, with TERM set to its name.
RAW = [
    ("xterm", b"\x1bOH\x1bOF\x1b[H\x1b[F\x1bOA\x1b[B", "0:71 0:79 0:71 0:79 0:72 0:80"),
    ("xterm", b"\x1bOP\x1b[15~\x1b[21~", "0:59 0:63 0:68"),
    ("vt220", b"\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "0:71 0:79 0:82 0:83 0:73 0:81"),
    ("rxvt", b"\x1b[7~\x1b[8~\x1b[11~\x1b[12~", "0:71 0:79 0:59 0:60"),
    ("linux", b"\x1b[[A\x1b[[E\x1b[17~\x1b[1~\x1b[4~\x7f", "0:59 0:63 0:64 0:71 0:79 8"),
]


def received(rows):
    """The codes that key_codes wrote after its first row."""
    start = next(i for i, r in enumerate(rows) if r.startswith("keys:"))
    return " ".join(" ".join(rows[start + 1:]).split())


class KeysInTmux(unittest.TestCase):
    def setUp(self):
        self.pane = Pane()
        self.addCleanup(self.pane.close)

    def finish(self, pane=None):
        pane = pane or self.pane
        pane.type("q")
        self.assertEqual(pane.status(), 0)
        before, after = pane.modes()
        self.assertEqual(after, before)

    def test_keys_named_by_tmux(self):
        pane = self.pane
        pane.run(KEY_CODES)
        pane.wait_for("keys:")
        expected = []
        for names, codes in NAMED:
            with self.subTest(keys=names):
                pane.keys(*names)
                expected.append(codes)
                want = " ".join(expected)
                pane.wait_for(lambda s: received(s) == want, what=want)
        self.finish()

    def test_esc_alone_and_typed_characters(self):
        pane = self.pane
        pane.run(KEY_CODES)
        pane.wait_for("keys:")
        # Esc alone is told apart from the start of a sequence by a short wait.
        pane.keys("Escape")
        pane.wait_for(lambda s: received(s) == "27", what="Esc")
        # Alt and a letter is the extended key of that letter; characters of code page 437 arrive
        # as its bytes.
        pane.keys("M-x")
        pane.type("aZ é½")
        pane.wait_for(lambda s: received(s) == "27 0:45 97 90 32 130 171",
                      what="the typed characters")
        self.finish()

    def test_a_paste_of_many_arrows_gives_them_all_and_no_esc(self):
        pane = self.pane
        pane.run(KEY_CODES)
        pane.wait_for("keys:")
        pane.tmux("set-buffer", "-b", "arrows", "\033[C" * 200)
        pane.tmux("paste-buffer", "-b", "arrows", "-t", "vx")
        want = " ".join(["0:77"] * 200)
        pane.wait_for(lambda s: received(s) == want, what="200 Rights")
        self.finish()

    def test_a_paste_of_many_arrows_leaves_the_editor_editing(self):
        pane = self.pane
        pane.run("tile16", "8")
        pane.answer_prompt("Enter pattern size (1 - 16 rows):", "3")
        pane.wait_for("Pattern View", what="the editor screen")
        pane.tmux("set-buffer", "-b", "arrows", "\033[C" * 200)
        pane.tmux("paste-buffer", "-b", "arrows", "-t", "vx")
        time.sleep(1)
        rows = pane.screen()
        self.assertTrue(any("Pattern View" in r for r in rows), pane.dump())
        self.assertFalse(any("save the code" in r for r in rows), pane.dump())
        pane.keys("Escape")
        self.assertEqual(pane.answer_no_and_end(), (0, True))

    def test_raw_forms_of_other_terminals(self):
        for term, data, codes in RAW:
            with self.subTest(term=term, data=data), Pane() as pane:
                pane.run(KEY_CODES, env={"TERM": term})
                pane.wait_for("keys:")
                pane.send_bytes(data)
                pane.wait_for(lambda s: received(s) == codes, what=codes)
                self.finish(pane)


if __name__ == "__main__":
    require_tools("tmux")
    unittest.main()
