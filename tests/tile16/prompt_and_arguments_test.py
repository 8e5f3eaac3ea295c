"""The height prompt's answers, and the screen mode that the command-line argument selects."""
import json
import os
import unittest

import tile16_run as t16
from tile16_run import GEOMETRY


def prompt(limit):
    return f"Enter pattern size (1 - {limit} rows):"


# Where the entry stands: two columns after the prompt's colon, on row 3 the first time.
ENTRY = [3, 35]


class HeightPrompt(unittest.TestCase):
    def test_prompt_text_colours_and_place(self):
        for mode, limit in ((7, 14), (8, 16), (9, 16)):
            with self.subTest(mode=mode):
                r = t16.run([str(mode)], b"")
                self.assertEqual(r.status, 2)
                self.assertEqual(r.row(2).strip(), "")
                t16.assert_text_row(self, r, 3, [(prompt(limit), 14)])
                self.assertEqual(r.snap["cursor"], ENTRY)

    # Answers out of range: each is refused silently, its field blanked, and the entry asked
    # again at the same place. Several in a row must all come back there.
    REFUSED = [
        ("7", [b"0"]),
        ("8", [b"-3"]),
        ("9", [b"-999"]),
        ("7", [b"15"]),
        ("8", [b"17"]),
        ("9", [b"17"]),
        ("11", [b"17"]),
        ("7", [b"0", b"-1", b"15", b"99"]),
    ]

    def test_out_of_range_answers_are_asked_again_at_the_same_place(self):
        for arg, answers in self.REFUSED:
            with self.subTest(arg=arg, answers=answers):
                r = t16.run([arg], b"".join(a + b"\r" for a in answers))
                self.assertEqual(r.status, 2)
                self.assertEqual(r.snap["mode"], 0)
                limit = 14 if arg == "7" else 16
                self.assertEqual(r.row(3).rstrip(), prompt(limit))
                self.assertEqual(r.snap["cursor"], ENTRY)
                for row in range(4, 26):
                    self.assertEqual(r.row(row).strip(), "", f"row {row}")

    def test_entry_is_echoed_in_colour_11(self):
        r = t16.run(["9"], b"12")
        self.assertEqual([r.cell(3, c)[:2] for c in (35, 36)], [("1", 11), ("2", 11)])

    def test_text_that_is_no_number_gets_redo_from_start(self):
        # The services' own re-prompt: an empty row, the message, and the entry on the next row.
        r = t16.run(["7"], b"12a\r")
        self.assertEqual(r.row(3).rstrip(), prompt(14) + " 12a")
        self.assertEqual(r.row(4).strip(), "")
        self.assertEqual(r.row(5).rstrip(), "Redo from start")
        self.assertEqual(r.snap["cursor"], [6, 1])
        # An answer out of range given there goes back to the prompt's own field and blanks it.
        r = t16.run(["7"], b"12a\r0\r")
        self.assertEqual(r.row(3).rstrip(), prompt(14))
        self.assertEqual(r.row(6).rstrip(), "0")
        self.assertEqual(r.snap["cursor"], ENTRY)

    def test_a_good_answer_after_refused_ones_opens_the_editor(self):
        g = GEOMETRY[7]
        r = t16.run(["7"], b"0\r-2\r15\r12a\r17\r3\r")
        self.assertEqual(r.snap["mode"], 7)
        self.assertEqual(t16.cell_pixels(r, g, 3, 2), t16.cell_picture(g, 7, 0))
        x, y = g.cell(4, 1)
        self.assertEqual(set("".join(r.pixels(x, y, x + g.cell_w - 1, y + g.cell_h - 1))), {"0"})

    def test_the_limits_are_accepted(self):
        for mode, rows in ((7, 14), (8, 16), (9, 16), (8, 1)):
            with self.subTest(mode=mode, rows=rows):
                g = GEOMETRY[mode]
                r = t16.run([str(mode)], f"{rows}\r".encode())
                self.assertEqual(r.snap["mode"], mode)
                self.assertEqual(t16.cell_pixels(r, g, rows, 8), t16.cell_picture(g, 7, 0))


class Arguments(unittest.TestCase):
    # Argument, height limit, editor screen of the mode.
    SELECTS = [
        (["7"], 14, 7),
        (["8"], 16, 8),
        (["9"], 16, 9),
        (["0"], 16, 9),
        (["3"], 16, 9),
        (["13"], 16, 9),
        (["-8"], 16, 9),
        (["word"], 16, 9),
        (["7.5"], 16, 8),
        (["8.5"], 16, 8),
        (["12.4"], 16, 9),
        (["11"], 16, 9),
        (["12"], 16, 9),
    ]

    @classmethod
    def setUpClass(cls):
        cls.reference = {m: t16.run([str(m)], b"1\r") for m in GEOMETRY}

    def test_argument_selects_the_mode(self):
        for args, limit, mode in self.SELECTS:
            with self.subTest(args=args):
                at_prompt = t16.run(args, b"")
                self.assertEqual(at_prompt.row(3).rstrip(), prompt(limit))
                editor = t16.run(args, b"1\r")
                self.assertEqual(editor.snap["mode"], mode)
                # Exactly the editor screen of that mode.
                self.assertEqual(editor.snap["pixels"], self.reference[mode].snap["pixels"])

    def test_no_argument_shows_the_usage_screen(self):
        for args in ([], ["   "]):
            with self.subTest(args=args):
                r = t16.run(args, b"")
                self.assertEqual(r.status, 0)
                self.assertEqual(r.snap["mode"], 0)
                self.assertEqual(r.row(1).rstrip(), t16.TITLE)
                self.assertEqual(r.row(9).rstrip(), "          TILE16  screenmode")
                self.assertNotIn("Enter pattern size", "".join(r.snap["text"]))

    def test_mode_10_ends_with_the_vga_message(self):
        r = t16.run(["10"], b"1\r")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.snap["mode"], 0)
        t16.assert_text_row(self, r, 3, [(
            "You do not have the proper graphics card to run this option. VGA required", 14)])
        t16.assert_text_row(self, r, 4, [("Try using the EGA modes 7, 8, or 9.", 14)])
        # The whole screen, cell for cell, as the handler has always left it: the message over
        # the height prompt, the title bar above, the cursor below.
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "refused_mode_10.json"), encoding="utf-8") as f:
            expected = json.load(f)
        for key, value in expected.items():
            self.assertEqual(r.snap[key], value, key)


if __name__ == "__main__":
    unittest.main()
