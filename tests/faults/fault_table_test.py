"""Faults a user can cause, each with a clear outcome: no crash, no hang, nothing lost."""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import vxrun  # noqa: E402

# Exit statuses that mean the program ended by itself or at the end of its input; anything
# else (a signal, a sanitizer's report) is a crash.
ENDED = (0, 2)


def prompt_limit(run):
    """The height limit that TILE16's first prompt offers (14 in mode 7, 16 otherwise)."""
    for line in run.snap["text"]:
        if line.startswith("Enter pattern size (1 -"):
            return int(line.split("-")[1].split()[0])
    return None


class Arguments(unittest.TestCase):
    CASES = [
        ("ten thousand characters", "7" * 10000),
        ("ten thousand blanks then 8", " " * 10000 + "8"),
        ("1e400", "1e400"),
        ("-0", "-0"),
        ("bytes 1 to 255", bytes(range(1, 256)).decode("latin-1")),
    ]

    def run_with(self, program, argument, keys):
        # A byte string argument, as the shell would pass it.
        arg = argument.encode("latin-1") if isinstance(argument, str) else argument
        return vxrun.run(program, [os.fsdecode(arg)], keys=keys)

    def test_tile16(self):
        for name, argument in self.CASES:
            with self.subTest(name):
                at_prompt = self.run_with("tile16", argument, b"")
                self.assertIn(at_prompt.status, ENDED, at_prompt.stderr)
                self.assertEqual(prompt_limit(at_prompt), 16, name)
                # All of these read as a number outside 7..12 or none, so mode 9, except the
                # blanks before 8, which give mode 8.
                run = self.run_with("tile16", argument, b"1\r")
                self.assertIn(run.status, ENDED, run.stderr)
                self.assertEqual(run.snap["mode"], 8 if name.endswith("then 8") else 9, name)

    def test_tile4(self):
        for name, argument in self.CASES:
            with self.subTest(name):
                run = self.run_with("tile4", argument, b"1\r")
                self.assertIn(run.status, ENDED, run.stderr)
                self.assertEqual(run.snap["mode"], 2, name)  # no palette question in mode 2


class FileNames(unittest.TestCase):
    def save(self, program, args, name, folder):
        if program == "tile16":
            keys = b"1\r\x1bY" + name + b"\rN"
        else:
            keys = b"1\r\x1bY" + name + b"\r\r"
        return vxrun.run(program, args, keys=keys, cwd=folder)

    def test_long_and_control_names(self):
        for program, args in (("tile16", ["8"]), ("tile4", ["2"])):
            for label, name in (("4000 characters", b"n" * 4000),
                                ("bytes 1 to 31", bytes(range(1, 32)) + b"x.bas")):
                with self.subTest(program=program, name=label):
                    folder = tempfile.mkdtemp(prefix="vx-fault-")
                    run = self.save(program, args, name, folder)
                    self.assertIn(run.status, ENDED, run.stderr)
                    # The entry keeps what it can hold; the save either works or says why.
                    text = run.stdout.decode("utf-8")
                    saved = os.listdir(folder)
                    self.assertTrue(saved or "Bad file name" in text or "not found" in text,
                                    text)
                    for f in saved:
                        self.assertNotIn("\x1b", f)


class EndOfInput(unittest.TestCase):
    def test_headless_ends_at_once_without_spinning(self):
        # Standard input closed while the editor polls for keys.
        for program, args, keys in (("tile16", ["8"], b"3\r"), ("tile4", ["1"], b"3\r1\r")):
            with self.subTest(program=program):
                env = dict(os.environ, VEXTRA_DISPLAY="headless")
                start = time.monotonic()
                p = subprocess.run([os.path.join(vxrun.BIN, program), *args], input=keys,
                                   capture_output=True, env=env, timeout=10)
                elapsed = time.monotonic() - start
                self.assertEqual(p.returncode, 2)
                self.assertIn(b"end of input", p.stderr)
                self.assertLess(elapsed, 1.0)


if __name__ == "__main__":
    unittest.main()
