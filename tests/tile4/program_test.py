"""TILE4's frame and prompts, run headless: the argument, the usage screen, the rows and
palette prompts, and the "New pattern? " question."""
import unittest

from tile4_run import DOWN, ENTER, ESC, RIGHT, GEOMETRY, assert_text, assert_title_bar, run

import screens  # noqa: E402 (found through the path that tile4_run sets)

ROWS_PROMPT = "Enter the number of rows in the pattern grid (1-16): "
PALETTE_PROMPT = "Choose a palette (0 or 1):"

# The RGB shown for pixel values 1 to 3 of mode 1: standard colours 10, 12, 14 or 11, 13, 15.
PALETTE_RGB = {0: ["55FF55", "FF5555", "FFFF55"], 1: ["55FFFF", "FF55FF", "FFFFFF"]}


class Arguments(unittest.TestCase):
    def test_screen_mode_from_argument(self):
        # The rows prompt, then (mode 1 only) the palette; the run ends in the editor.
        cases = [("1", 1), ("2", 2), ("0", 2), ("3", 2), ("-1", 2), ("12", 2), ("x", 2),
                 ("1.4", 1), ("1.5", 2), ("2.5", 2), ("0.5", 2), ("1.49", 1), ("1x", 1),
                 ("40000", 2), ("-99999", 2), ("", None)]
        for argument, mode in cases:
            with self.subTest(argument=argument):
                r = run([argument] if argument else [], b"1\r0\r")
                if mode is None:
                    self.assertEqual(r.status, 0)
                    self.assertEqual(r.snap["mode"], 0)
                    self.assertEqual(r.row(13).rstrip(), screens.usage("tile4")[-1][1])
                else:
                    self.assertEqual(r.status, 2, r.stderr)
                    self.assertEqual(r.snap["mode"], mode)

    def test_usage_screen(self):
        r = run([], b"")  # asks nothing: no key is read
        screens.assert_usage_screen(self, r, "tile4")


class RowsPrompt(unittest.TestCase):
    def test_prompt(self):
        r = run(["2"], b"7")  # typed, not yet entered
        self.assertEqual(r.status, 2)
        assert_title_bar(self, r)
        self.assertEqual(r.row(2).strip(), "")
        assert_text(self, r, 3, 1, ROWS_PROMPT, 14)
        # The answer stands at column 55, one blank after the prompt, in light cyan.
        self.assertEqual(r.cell(3, 55), ("7", 11, 0, 0))
        self.assertEqual(r.row(3).rstrip(), ROWS_PROMPT + " 7")

    def test_out_of_range_answers_are_asked_again_in_place(self):
        for answers in [b"0\r", b"-5\r", b"17\r", b"0\r-5\r17\r", b"\r"]:
            with self.subTest(answers=answers):
                r = run(["2"], answers)
                self.assertEqual(r.status, 2)
                self.assertEqual(r.row(3).rstrip(), ROWS_PROMPT.rstrip())
                self.assertEqual(r.snap["cursor"], [3, 55])
                for row in range(4, 26):
                    self.assertEqual(r.row(row).strip(), "", "row %d" % row)

    def test_only_four_characters_are_erased(self):
        r = run(["2"], b"12345\r")
        self.assertEqual(r.row(3).rstrip(), ROWS_PROMPT + "     5")

    def test_a_text_is_refused_by_line_input(self):
        r = run(["2"], b"abc\r")
        self.assertEqual(r.row(3).rstrip(), ROWS_PROMPT + " abc")
        self.assertEqual(r.row(5).rstrip(), "Redo from start")
        self.assertEqual(r.snap["cursor"], [6, 1])

    def test_accepted_answers(self):
        # (mode, answer, rows of cells on the editor screen)
        cases = [(2, "1", 1), (2, "16", 16), (2, "12", 12), (2, "1.5", 2)] + \
                [(1, str(n), min(n, 10)) for n in (1, 10, 11, 12, 15, 16)]
        for mode, answer, rows in cases:
            with self.subTest(mode=mode, answer=answer):
                keys = answer.encode() + ENTER + (b"0\r" if mode == 1 else b"")
                r = run([str(mode)], keys)
                self.assertEqual(r.snap["mode"], mode)
                x = GEOMETRY[mode]["first_x"] + 1
                # Grid row n covers y = 24 + 8(n - 1) to 30 + 8(n - 1).
                last = 18 if mode == 2 else 12  # below them, mode 1 has its legend
                shown = [n for n in range(1, last) if r.pixel(x, 24 + 8 * (n - 1) + 3) != 0]
                self.assertEqual(shown, list(range(1, rows + 1)))


class PalettePrompt(unittest.TestCase):
    def test_prompt_and_swatches(self):
        r = run(["1"], b"3\r")
        self.assertEqual(r.status, 2)
        self.assertEqual(r.row(4).strip(), "")
        assert_text(self, r, 5, 1, PALETTE_PROMPT, 14)
        self.assertEqual(r.row(6).strip(), "")
        self.assertEqual(r.snap["cursor"], [5, 28])
        # Only a swatch's background shows; the text screen shows background mod 8.
        for row, label, backgrounds in [(7, "      Palette 0: ", (4, 2, 6)),
                                        (8, "      Palette 1: ", (5, 3, 7))]:
            assert_text(self, r, row, 1, label, 7)
            for i, bg in enumerate(backgrounds):
                self.assertEqual(r.cell(row, 18 + i)[0], " ")
                self.assertEqual(r.cell(row, 18 + i)[2], bg, "row %d column %d" % (row, 18 + i))
            self.assertEqual(r.row(row).rstrip(), label.rstrip())
        for row in range(9, 26):
            self.assertEqual(r.row(row).strip(), "", "row %d" % row)

    def test_refused_answers(self):
        for answers in [b"2\r", b"-1\r", b"2\r-1\r7\r"]:
            with self.subTest(answers=answers):
                r = run(["1"], b"3\r" + answers)
                self.assertEqual(r.snap["mode"], 0)
                self.assertEqual(r.row(5).rstrip(), PALETTE_PROMPT)
                self.assertEqual(r.snap["cursor"], [5, 28])
                for row in range(9, 26):
                    self.assertEqual(r.row(row).strip(), "", "row %d" % row)

    def test_palette_shows_in_the_editor(self):
        for answer, palette in [(b"\r", 0), (b"0\r", 0), (b"1\r", 1), (b"2\r1\r", 1)]:
            with self.subTest(answer=answer):
                r = run(["1"], b"3\r" + answer)
                self.assertEqual(r.snap["mode"], 1)
                self.assertEqual(r.snap["palette"], ["000000"] + PALETTE_RGB[palette])

    def test_mode_2_asks_no_palette(self):
        r = run(["2"], b"3\r")
        self.assertEqual(r.snap["mode"], 2)
        self.assertEqual(r.snap["palette"], ["000000", "FFFFFF"])


class NewPattern(unittest.TestCase):
    def test_other_keys_end_the_program(self):
        for key in [b"N", b"n", ENTER, b"x", ESC, DOWN]:
            with self.subTest(key=key):
                r = run(["2"], b"1\r" + ESC + b"N" + key + b"Y1\r")
                self.assertEqual(r.status, 0, r.stderr)
                assert_text(self, r, 13, 1, "New pattern? ", 14)
                self.assertEqual(r.row(12).strip(), "")
                self.assertEqual(r.snap["cursor"], [14, 1])
                self.assertEqual([row for row in range(14, 26) if r.row(row).strip()], [])

    def test_y_starts_the_next_cycle_below_the_question(self):
        for key in [b"y", b"Y"]:
            with self.subTest(key=key):
                r = run(["2"], b"1\r" + ESC + b"N" + key)
                self.assertEqual(r.status, 2)
                self.assertEqual(r.row(13).rstrip(), "New pattern?")
                self.assertEqual(r.row(14).strip(), "")
                assert_text(self, r, 15, 1, ROWS_PROMPT, 14)
                self.assertEqual(r.snap["cursor"], [15, 55])

    def test_second_cycle_keeps_the_mode_and_asks_again(self):
        r = run(["1"], b"1\r0\r" + ESC + b"N" + b"Y" + b"2\r1\r" + RIGHT)
        self.assertEqual(r.snap["mode"], 1)
        self.assertEqual(r.snap["palette"], ["000000"] + PALETTE_RGB[1])
        x = GEOMETRY[1]["first_x"] + 1
        self.assertEqual([n for n in (1, 2, 3) if r.pixel(x, 27 + 8 * (n - 1)) != 0], [1, 2])


if __name__ == "__main__":
    unittest.main()
