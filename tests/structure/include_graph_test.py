"""The include graph follows the layers: no host includes another host or a program, no
layer includes one above it, the text and graphics parts of the services do not include each
other both ways, and the programs include only the services' public headers. Tests, fuzz targets and benchmarks may include anything."""
import os
import re
import subprocess
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# From the bottom up; a file may include its own layer and those below it.
LEVELS = [
    ("pc/", 0),
    ("pcterm/", 1),
    ("services/hosts/", 3),
    ("services/", 2),
    ("editor/", 4),
    ("tile16/", 5),
    ("tile4/", 5),
    ("askdoc/", 5),
]
PROGRAMS = ("tile16/", "tile4/", "askdoc/", "editor/")
HOSTS = ("headless", "window", "terminal", "browser")
# What the programs and the editor kit may include of the services: the machine's façade and
# the types it hands out, and the few parts meant for direct use. Everything else in services/
# is the machine's own inside.
PUBLIC_SERVICES = {
    "services/machine.h",
    "services/frame.h",
    "services/host.h",
    "services/or_error.h",
    "services/failure.h",
    "services/run_end.h",
    "services/text/number.h",
    "services/text/escaped_text.h",
    "services/graphics/colours.h",
    "services/graphics/modes.h",
    "services/graphics/tile_format.h",
    "services/graphics/paint.h",
    "services/graphics/plane.h",
    "services/picture/frame_picture.h",
    "services/png_encoder.h",
    "services/hosts/program.h",
    "services/hosts/browser/browser_host.h",
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer(path):
    for prefix, level in LEVELS:
        if path.startswith(prefix):
            return prefix, level
    return None, None


def host_of(path):
    parts = path.split("/")
    if len(parts) > 3 and parts[:2] == ["services", "hosts"] and parts[2] in HOSTS:
        return parts[2]
    return None


def sources():
    listed = subprocess.run(["git", "ls-files", "*.h", "*.cpp"], cwd=ROOT, check=True,
                            capture_output=True, text=True).stdout.split()
    return [path for path in listed if layer(path)[0] is not None]


def arrows():
    for path in sources():
        with open(os.path.join(ROOT, path), encoding="utf-8") as source:
            for included in INCLUDE.findall(source.read()):
                yield path, included


def faults():
    found = []
    crossings = {}
    for path, included in arrows():
        _, level = layer(path)
        target_prefix, target_level = layer(included)
        if target_prefix is None:
            continue
        if target_level > level:
            found.append(f"{path} -> {included}: a lower layer includes a higher one")
        for one, other in (("services/text/", "services/graphics/"),
                           ("services/graphics/", "services/text/")):
            if path.startswith(one) and included.startswith(other):
                crossings.setdefault(one, []).append(f"{path} -> {included}")
        if (path.startswith(PROGRAMS) and included.startswith("services/")
                and included not in PUBLIC_SERVICES):
            found.append(f"{path} -> {included}: a program includes the services' inside")
        host = host_of(path)
        if host is None:
            continue
        other = host_of(included)
        if other is not None and other != host and host != "headless":
            found.append(f"{path} -> {included}: a host includes another host")
        if included.startswith(PROGRAMS):
            found.append(f"{path} -> {included}: a host includes a program")
    if len(crossings) == 2:
        for arrows_one_way in crossings.values():
            found += [f"{arrow}: text and graphics include each other" for arrow in arrows_one_way]
    return found


class IncludeGraph(unittest.TestCase):
    def test_every_include_is_named_from_the_top(self):
        missing = [f"{path} -> {included}" for path, included in arrows()
                   if not os.path.exists(os.path.join(ROOT, included))]
        self.assertEqual(missing, [])

    def test_layers_and_hosts_keep_apart(self):
        self.assertEqual(faults(), [])


if __name__ == "__main__":
    unittest.main()
