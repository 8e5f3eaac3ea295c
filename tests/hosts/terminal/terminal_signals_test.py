"""Every way out of the terminal host gives the terminal back as found: signals that end the
program (which then ends by the signal, as the shell's status tells), and suspend and resume."""
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import Pane, require_tools, wait_until_stopped  # noqa: E402

PROMPT = "Enter pattern size (1 - 16 rows):"



class SignalsInTmux(unittest.TestCase):
    def setUp(self):
        self.pane = Pane()
        self.addCleanup(self.pane.close)

    def start_editing(self):
        pane = self.pane
        pane.run("tile16", "8")
        pane.answer_prompt(PROMPT, "3")
        pane.wait_for("Pattern View", what="the editor screen")
        return pane.pid()

    def test_ending_signals_restore_the_terminal_then_end_the_program(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=sig.name):
                pane = self.pane
                pid = self.start_editing()
                os.kill(pid, sig)
                self.assertEqual(pane.status(), 128 + sig)
                before, after = pane.modes()
                self.assertEqual(after, before)
                # The shell reads a line again as usual: echo and line editing are back.
                pane.type("echo back $((6 * 7))")
                pane.keys("Enter")
                pane.wait_for("42")

    def test_a_terminal_that_goes_away_ends_the_input(self):
        pane = self.pane
        pane.run("tile16", "8", env={"VX_IGNORE_HANGUP": "1"})
        pane.wait_for(PROMPT)
        pane.tmux("kill-session", "-t", "vx")
        # The exit status of the end of input (a loaded machine may take a while to get there).
        self.assertEqual(pane.status(timeout=30), 2)

    def test_ctrl_c_is_a_key_not_a_signal(self):
        pane = self.pane
        pane.run("tile16", "8")
        pane.wait_for(PROMPT)
        pane.keys("C-c")
        # Line input ends the program as DOS does on Ctrl+C: *Break*, then a key to return.
        pane.wait_for("*Break*")
        pane.wait_for("Hit any key to return to system")
        # Keys typed during the short pause before the wait are dropped: type until one counts.
        for _ in range(50):
            pane.type("x")
            if os.path.exists(pane.record("status")):
                break
            time.sleep(0.1)
        self.assertEqual(pane.status(), 0)
        before, after = pane.modes()
        self.assertEqual(after, before)

    def test_suspend_gives_the_terminal_back_and_resume_redraws(self):
        pane = self.pane
        self.start_editing()
        pane.keys("C-z")
        pane.wait_for("Stopped", what="the shell's note that the job stopped")
        # The shell reports the job stopped as soon as the wrapper script stops; the editor itself
        # may still be giving the terminal back. Type only once it has stopped too.
        wait_until_stopped(pane.pid())
        stopped = pane.record("stopped")
        pane.type("stty -g > %s; clear" % stopped)
        pane.keys("Enter")
        self.assertEqual(pane.read_record("stopped"), pane.read_record("before"))
        pane.type("fg")
        pane.keys("Enter")
        rows = pane.wait_for(lambda s: s[0].find("Pattern View") == 52, what="the editor again")
        self.assertNotIn("fg", rows[0])
        pane.keys("Escape")
        self.assertEqual(pane.answer_no_and_end(), (0, True))


if __name__ == "__main__":
    require_tools("tmux")
    unittest.main()
