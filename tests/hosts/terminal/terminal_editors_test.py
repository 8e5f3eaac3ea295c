"""TILE16 and TILE4 in a real terminal (tmux): their screens, their keys, the terminal given back
as found."""
import os
import time
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import BIN, Pane, require_tools  # noqa: E402

TITLE = " Vextra Utilities for Basic       EGA/VGA PATTERNS"
PROMPT = "Enter pattern size (1 - 16 rows):"
# Block symbols and the light lines of box drawing, as chafa draws a graphics screen.
SYMBOLS = set(chr(c) for c in range(0x2580, 0x25A0)) | set("─│┌┐└┘├┤┬┴┼")

# r on the first cell, Right, Y, Down, g, Enter (the tile), Esc (the code screen).
CODE = [
    "PATTERN$ = CHR$(63) + CHR$(127) + CHR$(255) + CHR$(64)",
    "PATTERN$ = PATTERN$ + CHR$(191) + CHR$(255) + CHR$(191) + CHR$(0)",
    "PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(0)",
]


# One row, colour key r on the first cell, then Ctrl+Right and F2: the code of that cell on the
# seventh column (as r typed there gives).
ROLLED_AND_FLIPPED = "PATTERN$ = CHR$(253) + CHR$(253) + CHR$(255) + CHR$(0)"


def row_of(rows, text):
    """The row (from 1) that holds text, or 0."""
    return next((i + 1 for i, r in enumerate(rows) if text in r), 0)


def prompt_row(rows):
    """The row (from 1) of the shell's prompt, or 0."""
    return next((i + 1 for i, r in enumerate(rows) if r == "$" or r.startswith("$ ")), 0)


class Tile16InTmux(unittest.TestCase):
    def setUp(self):
        self.pane = Pane()
        self.addCleanup(self.pane.close)

    def edit_pattern(self, pane):
        pane.answer_prompt(PROMPT, "3")
        screen = pane.wait_for("Pattern View", what="the editor screen")
        for key in ("r", "Right", "Y", "Down", "g", "Enter"):
            pane.keys(key)
        return screen

    def test_usage_screen_stays_and_the_modes_are_restored(self):
        pane = self.pane
        pane.run("tile16")
        self.assertEqual(pane.status(), 0)
        before, after = pane.modes()
        self.assertEqual(after, before)
        rows = pane.wait_for(lambda s: s[0] == TITLE and prompt_row(s) == 14,
                             what="the usage screen, then the shell's prompt below it")
        self.assertEqual(rows[2], "Create patterns at the push of a button. All code needed to add the patterns")
        self.assertEqual(rows[5], "═" * 80)
        self.assertEqual(rows[8], "          TILE16  screenmode")
        self.assertEqual(rows[12], "screenmode   Your choice of the following modes: 7-8-9-11-12")
        # The title bar: blue (SGR 34) on cyan (46).
        title = pane.styled_row(1)
        self.assertIn("\x1b[34m", title)
        self.assertIn("\x1b[46m", title)

    def test_a_whole_pattern_cycle(self):
        pane = self.pane
        pane.run("tile16", "8")
        self.assertEqual(row_of(pane.wait_for(PROMPT), PROMPT), 3)
        # The cursor shows during line input, two columns after the prompt's colon.
        self.assertEqual(pane.cursor(), (True, 3, len(PROMPT) + 2))
        editor = self.edit_pattern(pane)
        self.assertFalse(pane.cursor()[0])
        drawn = set("".join(editor))
        self.assertTrue(drawn & SYMBOLS, "no block symbols:\n" + pane.dump())
        # Text on the graphics screen shows as text.
        self.assertEqual(editor[0].find("Pattern Bytes"), 12)
        self.assertEqual(editor[0].find("Pattern View"), 52)
        pane.keys("Escape")
        rows = pane.wait_for(CODE[0], what="the code screen")
        start = row_of(rows, CODE[0])
        self.assertEqual(rows[start - 1:start + 2], CODE)
        self.assertEqual(pane.answer_no_and_end(), (0, True))
        # The code screen stays on the terminal, the shell's prompt below its last line.
        rows = pane.wait_for(lambda s: s[0] == TITLE and prompt_row(s))
        self.assertEqual(row_of(rows, CODE[0]), start)
        self.assertEqual(prompt_row(rows), row_of(rows, "New pattern? N") + 1)

    def test_ctrl_right_and_f2_reach_the_editor(self):
        """Ctrl+Right rolls the pattern one cell to the right, F2 flips it left to right: a cell
        painted on the first column of one row ends on the seventh."""
        pane = self.pane
        pane.run("tile16", "8")
        pane.answer_prompt(PROMPT, "1")
        pane.wait_for("Pattern View", what="the editor screen")
        for key in ("r", "C-Right", "F2", "Escape"):
            pane.keys(key)
        rows = pane.wait_for("PATTERN$ = ", what="the code screen")
        self.assertIn(ROLLED_AND_FLIPPED, rows)
        self.assertEqual(pane.answer_no_and_end(), (0, True))

    def test_exact_colours_where_the_terminal_takes_them(self):
        pane = self.pane
        pane.run("tile16", env={"COLORTERM": "truecolor"})
        pane.wait_for("screenmode   Your choice")
        title = pane.styled_row(1)
        # The title bar's blue on cyan, as the EGA shows them.
        self.assertIn("38;2;0;0;170", title)
        self.assertIn("48;2;0;170;170", title)

    def test_redo_from_start_stands_two_rows_below_the_entry(self):
        pane = self.pane
        pane.run("tile16", "8")
        pane.answer_prompt(PROMPT, "12a")
        rows = pane.wait_for("Redo from start")
        self.assertEqual(row_of(rows, "Redo from start"), 5)
        self.assertIn("12a", rows[2])

    def test_a_small_terminal_says_what_it_needs_and_redraws_when_resized(self):
        pane = self.pane
        pane.resize(60, 20)
        pane.run("tile16", "8")
        notice = "Screen needs 80 x 25, terminal is 60 x 20"
        rows = pane.wait_for(lambda s: s[19] == notice, what="the notice on the bottom row")
        self.assertEqual(rows[0], TITLE[:60].rstrip())
        self.assertEqual(row_of(rows, PROMPT[:60]), 3)
        pane.answer_prompt(PROMPT[:60], "3")
        rows = pane.wait_for(lambda s: set("".join(s[:19])) & SYMBOLS, what="the editor")
        self.assertEqual(rows[19], notice)
        pane.resize(80, 25)
        rows = pane.wait_for(lambda s: s[0].find("Pattern View") == 52,
                             what="the editor at full size")
        self.assertFalse(any("Screen needs" in r for r in rows), pane.dump())
        pane.keys("Escape")
        self.assertEqual(pane.answer_no_and_end(), (0, True))


    def test_a_terminal_shrunk_to_one_cell_and_back_redraws(self):
        pane = self.pane
        pane.run("tile16", "8")
        pane.answer_prompt(PROMPT, "3")
        pane.wait_for(lambda s: s[0].find("Pattern View") == 52, what="the editor")
        pane.resize(1, 1)
        time.sleep(0.5)
        pane.keys("r")  # a key while the terminal is one cell: drawn into nothing
        pane.resize(80, 25)
        rows = pane.wait_for(lambda s: s[0].find("Pattern View") == 52,
                             what="the editor at full size again")
        self.assertFalse(any("Screen needs" in r for r in rows), pane.dump())
        pane.keys("Escape")
        rows = pane.wait_for("PATTERN$ = ")
        self.assertEqual(pane.answer_no_and_end(), (0, True))

# A whole TILE4 cycle per mode: tmux key names, and the same keys as the bytes that a headless
# run reads; the code screen must be the one the headless run ends with.
PC_BYTES = {"Enter": b"\r", "Escape": b"\x1b", "Space": b" ", "Right": b"\0M", "Down": b"\0P"}
TILE4_CYCLES = [
    ("1", ["2", "Enter", "1", "Enter", "Space", "Right", "Space", "Space", "Space", "Down",
           "Space", "Enter", "Escape"]),
    ("2", ["1", "Enter", "Space", "Right", "Space", "Enter", "Escape"]),
]


def headless_code(mode, keys):
    data = b"".join(PC_BYTES.get(k, k.encode()) for k in keys) + b"nn"
    p = subprocess.run([os.path.join(BIN, "tile4"), mode], input=data, capture_output=True,
                       env=dict(os.environ, VEXTRA_DISPLAY="headless"), timeout=20)
    return [r for r in p.stdout.decode().split("\n") if r.startswith("PATTERN$")]


class Tile4InTmux(unittest.TestCase):
    def test_whole_cycles_give_the_code_of_the_same_keys_read_headless(self):
        for mode, keys in TILE4_CYCLES:
            with self.subTest(mode=mode), Pane() as pane:
                expected = headless_code(mode, keys)
                self.assertTrue(expected)
                pane.run("tile4", mode)
                pane.wait_for("Enter the number of rows")
                for key in keys:
                    pane.keys(key)
                rows = pane.wait_for("save the code", what="the code screen")
                self.assertEqual([r for r in rows if r.startswith("PATTERN$")], expected)
                self.assertEqual(pane.answer_no_and_end(), (0, True))


class FailedSaveInTmux(unittest.TestCase):
    def test_a_save_that_fails_ends_with_status_1(self):
        # A name in a folder that is not there: the failure's message, status 1, the terminal
        # as it was. TILE4's failure waits for a key first.
        for program, mode, prompt, keys in (
                ("tile16", "8", PROMPT, ["1", "Enter", "Escape"]),
                ("tile4", "2", "Enter the number of rows", ["1", "Enter", "Space", "Escape"])):
            with self.subTest(program=program), Pane() as pane:
                pane.run(program, mode)
                pane.wait_for(prompt)
                for key in keys:
                    pane.keys(key)
                pane.wait_for("save the code", what="the code screen")
                pane.type("y")
                pane.answer_prompt("Enter a filename", "/nonexistent-vx-folder/x.bas")
                pane.wait_for("Path not found", what="the failure's message")
                if program == "tile4":
                    pane.wait_for("Hit any key")
                    time.sleep(0.5)
                    pane.keys("Space")
                self.assertEqual(pane.status(), 1)
                before, after = pane.modes()
                self.assertEqual(after, before)


if __name__ == "__main__":
    require_tools("tmux")
    unittest.main()
