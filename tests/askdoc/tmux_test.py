"""askdoc in a real terminal: tmux runs it in an 80 x 25 pane from an interactive shell, keys go in
as the terminal sends them, and after every way out the terminal's modes (stty -g) are what they
were before."""
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "hosts", "terminal"))
from tmux_pane import Pane, require_tools, wait_until_stopped  # noqa: E402

ASKDOC = os.environ.get("VEXTRA_ASKDOC", "askdoc")
HELP_TXT = os.environ.get("VEXTRA_HELP_TXT",
                          os.path.join(os.path.dirname(__file__), "..", "..", "askdoc", "help.txt"))
PROMPT = "< Press  Home  PgDn  PgUp  Down Arrow  End >"


def page2_line():
    """A line of page 2 that appears once in the document and is not blank or asterisks. A line
    of more than 77 characters counts as two of a page's 23 lines."""
    with open(HELP_TXT, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    counted = 0
    found = None
    for line in lines:
        first = counted + 1
        counted += 2 if len(line) > 77 else 1
        if first > 23 and counted <= 46 and line.strip("*") and lines.count(line) == 1:
            found = line
    assert found, "no line of page 2 in %s" % HELP_TXT
    return found



class AskdocInTmux(unittest.TestCase):
    def setUp(self):
        self.pane = Pane()
        self.addCleanup(self.pane.close)

    def start(self):
        pane = self.pane
        pane.run(ASKDOC)
        pane.wait_for(PROMPT, what="the first page with its prompt")
        # The modes change once askdoc holds the terminal; only then does a test prove anything.
        tty = pane.tmux("display-message", "-p", "-t", "vx", "#{pane_tty}").strip()
        deadline = time.time() + 10
        while os.popen("stty -g < %s" % tty).read().strip() == pane.read_record("before"):
            self.assertLess(time.time(), deadline, "askdoc did not change the terminal modes")
            time.sleep(0.05)
        return pane.pid()

    def finish(self, status):
        self.assertEqual(self.pane.status(), status)
        before, after = self.pane.modes()
        self.assertEqual(after, before)

    def test_keys_page_and_esc_ends(self):
        pane = self.pane
        self.start()
        line = page2_line()
        self.assertFalse(any(line in row for row in pane.screen()))
        pane.keys("NPage")
        pane.wait_for(line, what="page 2")
        pane.wait_for(PROMPT)
        before_down = pane.screen()
        pane.keys("Down")
        pane.wait_for(lambda s: s != before_down and not any(PROMPT in r for r in s),
                      what="Down adding a line and erasing the prompt")
        pane.keys("Escape")
        self.finish(0)

    def test_end_ends(self):
        self.start()
        self.pane.keys("End")
        self.finish(0)

    def test_the_shell_prompt_starts_on_a_line_of_its_own(self):
        pane = self.pane
        self.start()
        pane.keys("Escape")
        self.finish(0)
        rows = pane.wait_for(lambda s: any(r.startswith("$") for r in s[1:]), what="the prompt")
        prompt_row = max(i for i, r in enumerate(rows) if PROMPT in r)
        self.assertEqual(rows[prompt_row].strip(), PROMPT)
        self.assertTrue(rows[prompt_row + 1].startswith("$"), pane.dump())

    def test_signals_end_it_with_the_terminal_restored(self):
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                os.kill(self.start(), sig)
                self.finish(128 + sig)

    def test_ctrl_c_interrupts(self):
        self.start()
        self.pane.keys("C-c")
        self.finish(128 + signal.SIGINT)

    def test_ctrl_z_suspends_and_fg_resumes(self):
        pane = self.pane
        pid = self.start()
        pane.keys("C-z")
        pane.wait_for("Stopped", what="the shell's note that the job stopped")
        wait_until_stopped(pid)
        stopped = pane.record("stopped")
        pane.type("stty -g > %s; clear" % stopped)
        pane.keys("Enter")
        self.assertEqual(pane.read_record("stopped"), pane.read_record("before"))
        pane.type("fg")
        pane.keys("Enter")
        # Back in its modes: PgDn pages (no echo of its sequence) and Esc ends.
        line = page2_line()
        time.sleep(0.2)
        pane.keys("NPage")
        rows = pane.wait_for(line, what="page 2 after fg")
        self.assertFalse(any("^[" in r for r in rows), pane.dump())
        pane.keys("Escape")
        self.finish(0)


if __name__ == "__main__":
    require_tools("tmux")
    unittest.main()
