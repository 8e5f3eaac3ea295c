"""Faults of the terminal path, each reproduced as it was found, on a pseudo-terminal with
TERM=xterm: bytes that crashed libtermkey, signals that must give the terminal back, a terminal
that stops reading, a character the PC cannot type, a pipe on standard output, a full or closed
standard output, a stop and continue from outside. No program may crash, hang or leave its
terminal changed."""
import os
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from pty_run import SIGNALS_THAT_END, PtyRun, program_path, sanitized  # noqa: E402

KEY_CODES = os.environ.get("VEXTRA_KEY_CODES", "key_codes")
PAGER_PROMPT = b"< Press  Home  PgDn  PgUp  Down Arrow  End >"

# Each program and what its first screen shows.
PROGRAMS = [
    (("tile16", "8"), b"pattern size"),
    (("tile4", "1"), b"number of rows"),
    (("askdoc",), PAGER_PROMPT),
]

# CSI with an intermediate byte and an upper-case final byte, in 7-bit and 8-bit form; and other
# sequences that are no key: a mouse report, an OSC string, a DCS string, an overlong CSI.
HOSTILE_BYTES = [b"\x1b[$Z", b"\x1b[ P", b"\x1b[#A", b"\x1b[!Z", b"\x9b$Z", b"\x1b[1;2$A",
                 b"\x1b[M !!", b"\x1b]0;x\x07", b"\x1bP$q\x1b\\", b"\x1b[" + b"9" * 300 + b"A"]


class HostileBytes(unittest.TestCase):
    def test_no_byte_sequence_crashes_a_program_or_leaves_its_terminal_changed(self):
        for args, first_screen in PROGRAMS:
            for data in HOSTILE_BYTES:
                with self.subTest(program=args[0], data=data), PtyRun(*args) as run:
                    run.wait_for(first_screen)
                    run.type(data)
                    run.read_for(0.3)
                    self.assertIsNone(run.process.poll(), "the program ended on %r" % data)
                    run.signal(signal.SIGTERM)
                    self.assertEqual(run.status(), -signal.SIGTERM)
                    self.assertTrue(run.modes_restored())

    def test_keys_after_hostile_bytes_still_arrive(self):
        with PtyRun(KEY_CODES) as run:
            run.wait_for(b"keys:")
            run.type(b"".join(HOSTILE_BYTES) + b"a\x1b[A")
            run.wait_for(b"97 0:72")
            run.type(b"q")
            self.assertEqual(run.status(), 0)
            self.assertNotIn(b"27 ", run.output.split(b"keys:")[1])


class Signals(unittest.TestCase):
    def test_every_signal_that_ends_a_program_gives_the_terminal_back_first(self):
        for args, first_screen in PROGRAMS[0:3:2]:
            for sig in SIGNALS_THAT_END:
                with self.subTest(program=args[0], signal=sig), PtyRun(*args) as run:
                    run.wait_for(first_screen)
                    run.wait_until_raw()
                    run.signal(sig)
                    self.assertEqual(run.status(), -sig)
                    self.assertTrue(run.modes_restored())

    def test_a_crash_gives_the_terminal_back_and_the_sanitizer_still_reports_it(self):
        with PtyRun("tile16", "8") as run:
            run.wait_for(b"pattern size")
            run.wait_until_raw()
            run.signal(signal.SIGSEGV)
            status = run.status()
            self.assertTrue(run.modes_restored())
            if sanitized("tile16"):
                self.assertIn(b"AddressSanitizer", run.output)
            else:
                self.assertEqual(status, -signal.SIGSEGV)

    def test_a_terminal_that_stops_reading_does_not_hold_an_ending_signal(self):
        # Keys that make the program write, while nobody reads the terminal: its output queue
        # fills and the program blocks in write.
        cases = [(("askdoc",), PAGER_PROMPT, b"\x1b[H\x1b[6~" * 4000),
                 ((KEY_CODES,), b"keys:", b"a" * 30000)]
        for args, first_screen, keys in cases:
            with self.subTest(program=args[0]), PtyRun(*args) as run:
                run.wait_for(first_screen)
                run.wait_until_raw()
                writer = subprocess.Popen([sys.executable, "-c",
                                           "import os,sys; os.write(%d, %r)" % (run.master, keys)],
                                          pass_fds=[run.master])
                self.addCleanup(writer.wait)
                self.addCleanup(writer.kill)
                deadline = time.time() + 20
                while not run.blocked_in_write():
                    self.assertLess(time.time(), deadline, "the program never blocked")
                    time.sleep(0.05)
                time.sleep(0.2)
                self.assertTrue(run.blocked_in_write())
                started = time.time()
                run.signal(signal.SIGTERM)
                self.assertEqual(run.status(timeout=10, reading=False), -signal.SIGTERM)
                self.assertLess(time.time() - started, 5)
                self.assertTrue(run.modes_restored())


class Characters(unittest.TestCase):
    def test_a_character_the_pc_cannot_type_beeps_and_is_not_delivered(self):
        with PtyRun(KEY_CODES) as run:
            run.wait_for(b"keys:")
            after_start = len(run.output)
            run.type("€".encode())
            run.type(b"a")
            run.wait_for(b"97")
            self.assertIn(b"\x07", run.output[after_start:])
            run.type(b"q")
            self.assertEqual(run.status(), 0)
            self.assertNotIn(b" 97", run.output.split(b"keys:")[1].replace(b"97", b"", 1))


class StandardOutput(unittest.TestCase):
    def test_an_editor_whose_output_is_a_pipe_draws_on_the_terminal(self):
        with tempfile.TemporaryFile() as out, PtyRun("tile16", "8", stdout=out) as run:
            run.wait_for(b"pattern size")
            run.type(b"1\r")
            run.wait_for(b"Pattern View")
            run.type(b"\x1b")
            run.wait_for(b"save")
            run.type(b"n")
            run.wait_for(b"New pattern")
            run.type(b"n")
            self.assertEqual(run.status(), 0)
            self.assertTrue(run.modes_restored())
            out.seek(0)
            text = out.read().decode()
            self.assertIn('PATTERN$ = CHR$(', text)
            self.assertIn("New pattern? N", text)

    def test_askdoc_on_a_full_or_closed_output_ends_with_a_message(self):
        scratch = tempfile.mkdtemp(prefix="vx-faults-")
        self.addCleanup(os.rmdir, scratch)
        outputs = (("full", "> /dev/full"), ("closed", ">&-"),
                   ("size limit", "> %s/out" % scratch))
        for name, redirection in outputs:
            for keys_from in ("terminal", "pipe"):
                with self.subTest(output=name, keys=keys_from):
                    command = "%s exec %s %s %s" % (
                        "ulimit -f 0;" if name == "size limit" else "", program_path("askdoc"),
                        redirection, "" if keys_from == "terminal" else "< /dev/null")
                    with PtyRun("/bin/sh", "-c", command, stderr=subprocess.PIPE) as run:
                        self.assertEqual(run.status(), 1)
                        self.assertTrue(run.modes_restored())
                        lines = run.process.stderr.read().decode().splitlines()
                        run.process.stderr.close()
                        self.assertEqual(len(lines), 1, lines)
                        self.assertTrue(lines[0].startswith("askdoc: cannot write"), lines)
                    if os.path.exists(scratch + "/out"):
                        os.remove(scratch + "/out")

    def test_askdoc_into_a_pipe_whose_reader_leaves_ends_quietly(self):
        # The next page after the reader left ends it, by SIGPIPE, as other programs end there.
        with tempfile.TemporaryFile() as err, PtyRun(
                "/bin/bash", "-c", 'trap "" TTOU; %s | head -c 10 >/dev/null; echo status=${PIPESTATUS[0]} >&2'
                % program_path("askdoc"), stderr=err) as run:
            deadline = time.time() + 10
            while run.process.poll() is None and time.time() < deadline:
                run.type(b"\x1b[6~")
                run.read_for(0.1)
            self.assertEqual(run.status(), 0)
            self.assertTrue(run.modes_restored())
            err.seek(0)
            self.assertEqual(err.read().decode().strip(), "status=%d" % (128 + signal.SIGPIPE))


class TypedAhead(unittest.TestCase):
    MOUSE_ON, MOUSE_OFF = b"\x1b[?1002h", b"\x1b[?1002l"

    def test_keys_typed_ahead_past_the_end_leave_the_mouse_reports_off(self):
        # The editor ends with keys still typed ahead, Ctrl+\ and Ctrl+C among them, while the
        # terminal lags behind the output (it reads nothing for a while). Once the modes are
        # back, the shell reads those keys, and each of them makes the terminal driver discard
        # the output that the terminal has not taken: the last screen and the reports' off
        # switch must have reached the terminal before that. Repeated, with other keys ahead.
        for repeat, junk in enumerate([b"\x1c\x03", b"\x03", b"ab\x1c", b"\x1c"] * 2):
            with self.subTest(repeat=repeat, junk=junk), PtyRun("tile16", "8") as run:
                run.wait_for(b"pattern size")
                run.type(b"1\r")
                run.wait_for(self.MOUSE_ON)
                # Moves that redraw, the end of the cycle, and keys typed past the end.
                # Moves that redraw, left unread, then Esc; once the editor has taken it (and
                # no key after it makes it Alt+N), the end of the cycle and keys past the end.
                run.type(b"\x1b[C\x1b[D" * 60 + b"\x1b")
                time.sleep(0.5)
                run.type(b"nn" + junk * (6000 // len(junk)))
                time.sleep(0.15)
                deadline = time.time() + 20
                while not run.modes_restored():
                    self.assertLess(time.time(), deadline, "the program did not end")
                    # The terminal catches up and answers a status request, as terminals do.
                    seen = len(run.output)
                    run.read_for(0.02)
                    if b"\x1b[5n" in run.output[max(0, seen - 3):]:
                        run.type(b"\x1b[0n")
                # The shell reads the keys left over.
                os.set_blocking(run.slave, False)
                try:
                    while os.read(run.slave, 4096):
                        pass
                except BlockingIOError:
                    pass
                run.status()
                run.read_for(0.2)
                self.assertGreater(run.output.rfind(self.MOUSE_OFF), run.output.rfind(self.MOUSE_ON),
                                   "the reports are still on")
                self.assertIn(b"New pattern", run.output)


class StopAndContinue(unittest.TestCase):
    def test_askdoc_takes_its_modes_back_when_continued(self):
        with PtyRun("askdoc") as run:
            run.wait_for(PAGER_PROMPT)
            run.wait_until_raw()
            raw = termios.tcgetattr(run.slave)
            run.signal(signal.SIGSTOP)
            # While it is stopped the shell puts back its own modes, as bash does.
            termios.tcsetattr(run.slave, termios.TCSANOW, run.before)
            run.signal(signal.SIGCONT)
            deadline = time.time() + 10
            while termios.tcgetattr(run.slave) != raw:
                self.assertLess(time.time(), deadline, "askdoc stayed in the shell's modes")
                time.sleep(0.02)
            before = len(run.output)
            run.type(b"\x1b[6~")
            run.wait_for(PAGER_PROMPT + b"\r", timeout=10)
            self.assertNotIn(b"^[[6~", run.output[before:])
            run.type(b"\x1b")
            self.assertEqual(run.status(), 0)
            self.assertTrue(run.modes_restored())


if __name__ == "__main__":
    unittest.main()
