"""The command lines of tile16, tile4 and askdoc: --help as a usage text on standard output,
--version, unknown options refused with status 2, the export and check options and their
errors, and arguments after the mode (even ones starting with --) that keep the DOS meaning.

Each case is a command line with the status, standard output and standard error it gives.
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import vxrun  # noqa: E402

VERSION = os.environ["VEXTRA_VERSION"]

TWO_ROWS = b"PATTERN$ = CHR$(204) + CHR$(204) + CHR$(255) + CHR$(0)\r\n" \
           b"PATTERN$ = PATTERN$ + CHR$(255) + CHR$(255) + CHR$(255) + CHR$(255)\r\n"
THREE_ROWS = b"P$ = CHR$(1) + CHR$(2) + CHR$(3) + CHR$(4)\nP$ = P$ + CHR$(5) + CHR$(6) + " \
             b"CHR$(7) + CHR$(8) + CHR$(9) + CHR$(10) + CHR$(11) + CHR$(12)\n"


def run(program, *args, cwd=None, stdin=b""):
    return subprocess.run([os.path.join(vxrun.BIN, program), *args], input=stdin,
                          capture_output=True, timeout=20, cwd=cwd,
                          env=dict(os.environ, VEXTRA_DISPLAY="headless"))


def see(program):
    return f" (see {program} --help)\n".encode()


class Folder(unittest.TestCase):
    """Runs in a folder holding two.bas (a 2-row TILE16 pattern), three.bas (3 rows),
    none.bas (no pattern) and --x.bas (a file whose name looks like an option)."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        for name, text in (("two.bas", TWO_ROWS), ("three.bas", THREE_ROWS),
                           ("none.bas", b"PRINT 1\r\n"), ("--x.bas", b"CLS\r\n")):
            with open(os.path.join(self.folder.name, name), "wb") as f:
                f.write(text)

    def run_here(self, program, *args, stdin=b""):
        return run(program, *args, cwd=self.folder.name, stdin=stdin)


class Help(unittest.TestCase):
    def test_help_is_a_usage_text_without_a_screen(self):
        for program in ("tile16", "tile4"):
            for args in (["--help"], ["--help", "8"], ["--export", "png", "--help"]):
                result = run(program, *args)
                self.assertEqual((result.returncode, result.stderr), (0, b""), (program, args))
                text = result.stdout.decode()
                self.assertTrue(text.startswith(f"Usage: {program} [MODE [FILE]]\n"), text)
                for needed in ("FILE", "--export FORMAT", "--check", "--mode", "--name",
                               "--numbers", "--hex", "--scale", "--tiled", "--aspect",
                               "VEXTRA_DISPLAY", "headless", "window", "terminal", "Exit status",
                               "man " + program, "askdoc", "Ctrl+Y", "F1", "F8", "Backspace"):
                    self.assertIn(needed, text, (program, needed))
                # No screen was drawn: neither the usage screen nor a title bar.
                self.assertNotIn("screenmode", text)
                self.assertNotIn("Vextra Utilities for Basic ", text)
        self.assertIn("--palette", run("tile4", "--help").stdout.decode())
        self.assertNotIn("--palette", run("tile16", "--help").stdout.decode())

    def test_without_an_argument_the_usage_screen_as_ever(self):
        for program in ("tile16", "tile4"):
            result = run(program)
            self.assertEqual(result.returncode, 0, program)
            self.assertIn(b"screenmode", result.stdout, program)

    def test_askdoc_help_and_version(self):
        result = run("askdoc", "--help")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        text = result.stdout.decode()
        self.assertTrue(text.startswith("Usage: askdoc\n"), text)
        for needed in ("--version", "PgDn", "Esc", "Exit status", "man askdoc"):
            self.assertIn(needed, text)

    def test_version_names_the_program_and_version(self):
        for program in ("tile16", "tile4", "askdoc"):
            result = run(program, "--version")
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (0, f"{program} {VERSION}\n".encode(), b""), program)


class Refused(Folder):
    """Options that are no options, and options that do not fit: one line on standard error,
    nothing on standard output, status 2."""

    CASES = [
        ("tile16", ["--bogus"], "unknown option '--bogus'"),
        ("tile4", ["--bogus", "8"], "unknown option '--bogus'"),
        ("askdoc", ["--bogus"], "unknown option '--bogus'"),
        ("tile16", ["--helpful"], "unknown option '--helpful'"),
        ("tile16", ["--HELP"], "unknown option '--HELP'"),
        ("tile16", ["--help 8"], "unknown option '--help 8'"),
        ("tile16", ["--palette", "1", "--check", "two.bas"], "unknown option '--palette'"),
        ("tile16", ["--export", "basic", "-x", "two.bas"], "unknown option '-x'"),
        ("tile16", ["--export"], "option '--export' needs a value"),
        ("tile16", ["--export", "gif", "two.bas"],
         "--export takes basic, data, freebasic or png, not 'gif'"),
        ("tile16", ["--export", "basic"], "a pattern FILE is needed (- reads standard input)"),
        ("tile16", ["--export", "basic", "two.bas", "three.bas"],
         "one pattern FILE only, 'three.bas' is a second"),
        ("tile16", ["--mode", "8", "two.bas"], "the options need --export FORMAT or --check"),
        ("tile16", ["--export", "basic", "--check", "two.bas"],
         "--export and --check do not go together"),
        ("tile16", ["--check", "--mode", "10", "two.bas"], "--mode takes 7, 8 or 9, not '10'"),
        ("tile16", ["--check", "--mode", "8.0", "two.bas"], "--mode takes 7, 8 or 9, not '8.0'"),
        ("tile4", ["--check", "--mode=9", "two.bas"], "--mode takes 1 or 2, not '9'"),
        ("tile4", ["--check", "--palette", "2", "two.bas"], "--palette takes 0 or 1, not '2'"),
        ("tile4", ["--export", "png", "--palette", "0", "--mode", "2", "two.bas"],
         "--palette is for mode 1 only"),
        ("tile16", ["--export", "basic", "--hex=yes", "two.bas"], "option '--hex' takes no value"),
        *[("tile16", ["--export", "basic", "--name", name, "two.bas"],
           "--name takes a string variable (a letter, then letters, digits and dots, ending in $), "
           f"not '{name}'") for name in ("P", "1P$", "P$X", "$", "P-1$", "")],
        *[("tile16", ["--export", "data", "--numbers", numbers, "two.bas"],
           "--numbers takes START[,STEP], line numbers from 0 to 65529 and a step from 1, "
           f"not '{numbers}'") for numbers in ("65530", "10,0", "x", "10,", "-5", "100000")],
        *[("tile16", ["--export", "png", "--scale", scale, "two.bas"],
           f"--scale takes a whole number from 1 to 64, not '{scale}'") for scale in ("0", "65")],
        *[("tile16", ["--export", "png", "--tiled", tiled, "two.bas"],
           f"--tiled takes COLUMNSxROWS, each from 1 to 64, not '{tiled}'")
          for tiled in ("8", "0x1", "8x", "65x1")],
        ("tile16", ["--export", "png", "--hex", "two.bas"],
         "--hex is an option of --export basic and data only"),
        ("tile16", ["--check", "--name", "P$", "two.bas"],
         "--name is an option of --export basic and data only"),
        ("tile16", ["--export", "basic", "--scale", "2", "two.bas"],
         "--scale is an option of --export png only"),
        ("tile16", ["--export", "freebasic", "--aspect", "two.bas"],
         "--aspect is an option of --export png only"),
        # Valid options, but the file has more lines than numbers are left.
        ("tile16", ["--export", "basic", "--numbers", "65520,10", "two.bas"],
         "--numbers: 2 lines would pass line 65529"),
    ]

    def test_refused_command_lines(self):
        for program, args, message in self.CASES:
            with self.subTest(program=program, args=args):
                result = self.run_here(program, *args)
                ended = see(program) if "would pass" not in message else b"\n"
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (2, b"", f"{program}: {message}".encode() + ended))


class Files(Folder):
    """A file that cannot be used: one line naming it and the fault, status 1."""

    CASES = [
        ("tile16", ["--export", "basic", "missing.bas"], "missing.bas: no such file"),
        ("tile16", ["--check", "none.bas"], "none.bas: "),
        ("tile16", ["--export", "basic", "."], ".: a folder, not a file"),
        ("tile16", ["--export", "freebasic", "three.bas"],
         "three.bas: a pattern of 3 rows does not repeat within 8 rows, so FreeBASIC's 8 x 8 "
         "PAINT pattern cannot show it"),
        ("tile16", ["--export", "basic", "--mode", "7", "-"], "standard input: "),
    ]

    def test_files_that_cannot_be_used(self):
        too_tall = b"".join(b"P$ = P$ + CHR$(1) + CHR$(1) + CHR$(1) + CHR$(1)\n" for _ in range(15))
        too_tall = b"P$ = CHR$(1) + CHR$(1) + CHR$(1) + CHR$(1)\n" + too_tall
        for program, args, start in self.CASES:
            with self.subTest(program=program, args=args):
                result = self.run_here(program, *args, stdin=too_tall)
                self.assertEqual((result.returncode, result.stdout), (1, b""))
                line = result.stderr.decode()
                self.assertTrue(line.startswith(f"{program}: {start}"), line)
                self.assertEqual(line.count("\n"), 1, line)
                if start.endswith(": "):  # what is wrong follows
                    self.assertGreater(len(line), len(f"{program}: {start}\n"), line)


class Accepted(Folder):
    def test_export_forms(self):
        for args in (["--export", "basic", "two.bas"], ["--export=basic", "two.bas"],
                     ["--export", "basic", "-"],
                     ["--export", "basic", "--", "two.bas"]):
            with self.subTest(args=args):
                result = self.run_here("tile16", *args, stdin=TWO_ROWS)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, TWO_ROWS, b""))

    def test_double_dash_file_after_the_options(self):
        result = self.run_here("tile16", "--export", "basic", "--", "--x.bas")
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.startswith(b"tile16: --x.bas: "), result.stderr)

    def test_arguments_after_the_mode_keep_their_meaning(self):
        # A name after the mode is the pattern file, whatever it starts with: --x.bas is read
        # (and holds no pattern), --help is a file that is not there.
        for program, args, note in (("tile16", ["8", "--x.bas"], b"tile16: --x.bas: "),
                                    ("tile16", ["8", "--help"], b"tile16: --help: no such file"),
                                    ("tile4", ["1", "--version"], b"tile4: --version: no such file"),
                                    ("tile16", ["8 --bogus"], b"tile16: --bogus: no such file")):
            with self.subTest(args=args):
                result = self.run_here(program, *args)
                self.assertEqual(result.returncode, 1)
                self.assertTrue(result.stderr.startswith(note), result.stderr)
        # Not an option at all: the editor starts, here in its default mode or the one after
        # "--", and asks for the height until the keys run out.
        for args in (["-x"], ["--", "8"], ["--", "--bogus"], ["x--y"]):
            with self.subTest(args=args):
                result = self.run_here("tile16", *args)
                self.assertEqual(result.returncode, 2, args)
                self.assertIn(b"Enter pattern size", result.stdout, args)
                self.assertNotIn(b"unknown option", result.stderr, args)


if __name__ == "__main__":
    unittest.main()
