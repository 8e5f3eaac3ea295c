"""--help and --version, as every Linux program answers them: the editors' --help is their usage
screen exactly as without an argument, --version names the program and the package's version,
askdoc --help gives two lines of usage; any other argument keeps its meaning."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import vxrun  # noqa: E402

VERSION = os.environ["VEXTRA_VERSION"]


def run(program, *args):
    return subprocess.run([os.path.join(vxrun.BIN, program), *args], input=b"",
                          capture_output=True, timeout=20,
                          env=dict(os.environ, VEXTRA_DISPLAY="headless"))


class Options(unittest.TestCase):
    def test_help_is_the_usage_screen(self):
        for program in ("tile16", "tile4"):
            plain, helped = run(program), run(program, "--help")
            self.assertEqual(helped.returncode, 0, program)
            self.assertEqual(helped.stdout, plain.stdout, program)
            self.assertIn(b"screenmode", helped.stdout, program)

    def test_version_names_the_program_and_version(self):
        for program in ("tile16", "tile4"):
            result = run(program, "--version")
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (0, ("%s %s\n" % (program, VERSION)).encode(), b""), program)

    def test_askdoc_help_is_two_lines(self):
        result = run("askdoc", "--help")
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode().splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith("Usage: askdoc"), lines)

    def test_other_arguments_keep_their_meaning(self):
        # Not the option itself: the editor starts in its default mode and asks for the height.
        for args in (["--helpful"], ["--help", "8"], ["--version", "8"], ["--HELP"]):
            result = run("tile16", *args)
            self.assertEqual(result.returncode, 2, args)  # the script ends at the height prompt
            self.assertIn(b"Enter pattern size", result.stdout, args)


if __name__ == "__main__":
    unittest.main()
