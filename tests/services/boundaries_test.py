"""The machine's parts stay apart: the text output and the graphics screen include nothing of
each other's folder (services/pen.h holds what they need of each other), and the machine's own
members are defined in its own files, not inside a component's."""
import os
import re
import unittest

SERVICES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "services")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MACHINE_FILES = ("machine.cpp", "machine_failure.cpp")


def sources(folder):
    for name in sorted(os.listdir(os.path.join(SERVICES, folder))):
        if name.endswith((".h", ".cpp")):
            path = os.path.join(SERVICES, folder, name)
            with open(path, encoding="utf-8") as f:
                yield os.path.join(folder, name), f.read()


class Boundaries(unittest.TestCase):
    def test_text_and_graphics_include_nothing_of_each_other(self):
        for folder, other in (("text", "graphics"), ("graphics", "text")):
            for name, text in sources(folder):
                with self.subTest(name):
                    wrong = [i for i in INCLUDE.findall(text)
                             if i.startswith("services/%s/" % other)]
                    self.assertEqual(wrong, [])

    def test_the_machines_members_are_defined_in_its_own_files(self):
        for folder in ("text", "graphics", "."):
            for name, text in sources(folder):
                if os.path.basename(name) in MACHINE_FILES:
                    continue
                with self.subTest(name):
                    self.assertIsNone(re.search(r"\bMachine::\w+\s*\(", text))


if __name__ == "__main__":
    unittest.main()
