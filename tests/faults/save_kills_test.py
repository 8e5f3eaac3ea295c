"""Saves cut short at every system call of every way of saving, by a kill (SIGKILL, which is
what a power loss looks like to the file) or by the disk (EIO), injected with strace. A kill
leaves at the file's name the old content or the new one, or else a whole copy of the old
content that the next run points to; it leaves no temporary file that the next save does not
remove. An I/O error leaves the old file exactly and nothing beside it."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import vxrun  # noqa: E402
from save_faults_test import (ARGS, keys_saving, nobody, nobodys_state_home,  # noqa: E402
                              reachable_bin)

STRACE = shutil.which("strace")
NEW = b"PATTERN$ = CHR$(255)\r\n"  # TILE4's line for a tile never previewed
# Longer than the new content, so that new lines over an old tail would show.
OLD = b"".join(b"%d REM the old program, line %d\r\n" % (10 * i, i) for i in range(1, 80))
CALL = re.compile(r"^([a-z0-9_]+)\(")
# Calls whose number depends on timing (a lock that a thread of the C library may take, a wait)
# or that the C library makes a varying number of times (getrandom, seen once or twice before the
# same save in runs side by side): the Nth of them is not the same call in every run. None of
# them touches a file.
UNCOUNTED = {"futex", "nanosleep", "clock_nanosleep", "poll", "ppoll", "pselect6", "select",
             "sched_yield", "restart_syscall", "getrandom"}
TEMPORARY = re.compile(r"^\.vextra-[A-Za-z0-9]{6}$")


def copies_of(name, folder, state_home):
    """The copies of old content that saves into folder/name left, beside it and in the state
    folder."""
    found = [os.path.join(folder, f) for f in os.listdir(folder)
             if f.startswith("." + name + ".vextra-old-")]
    kept = os.path.join(state_home, "vextra-utilities")
    if os.path.isdir(kept):
        found += [os.path.join(kept, f) for f in os.listdir(kept)
                  if re.match(r"^save-[0-9a-f]{8}-" + re.escape(name) + "$", f)]
    return found


def notes(state_home):
    kept = os.path.join(state_home, "vextra-utilities")
    return [f for f in os.listdir(kept) if re.match(r"^save-[0-9a-f]{8}$", f)] \
        if os.path.isdir(kept) else []


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Way:
    """One way of saving: a folder set up for it, the name saved to, and who saves."""

    def __init__(self, label, name, old, link=False, as_nobody=False):
        self.label, self.name, self.old, self.link, self.as_nobody = label, name, old, link, as_nobody

    def set_up(self):
        self.folder = tempfile.mkdtemp(prefix="vx-kill-")
        os.chmod(self.folder, 0o755)
        self.state_home = nobodys_state_home() if self.as_nobody else tempfile.mkdtemp(
            prefix="vx-kill-state-")
        self.path = os.path.join(self.folder, self.name)
        if self.old is not None:
            with open(self.path, "wb") as f:
                f.write(self.old)
            if self.as_nobody:
                # The user's own file in a folder that is not the user's: written in place, the
                # copy in the state folder.
                os.chown(self.path, *nobody())
        if self.link:
            os.link(self.path, os.path.join(self.folder, "other-name.bas"))

    def run(self, strace_options, log=os.devnull, keys=None):
        """tile4 saving under strace; the finished process."""
        command = [STRACE, "-qq", "-o", log, *strace_options]
        if self.as_nobody:
            command += ["-u", "nobody"]
        command += [os.path.join(reachable_bin(), "tile4"), *ARGS["tile4"]]
        env = dict(os.environ, VEXTRA_DISPLAY="headless", XDG_STATE_HOME=self.state_home)
        env.pop("VEXTRA_SNAPSHOT", None)
        # The leak checker cannot run under a tracer (the sanitizer build).
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        with tempfile.TemporaryFile() as script:
            script.write(keys_saving("tile4", self.name.encode()) if keys is None else keys)
            script.seek(0)
            return subprocess.run(command, stdin=script, capture_output=True, cwd=self.folder,
                                  env=env, timeout=60)

    def calls(self):
        """The save's system calls, each as (name, its ordinal among the run's calls of that
        name, the traced line): from the first one naming the file to the final screen."""
        log = os.path.join(tempfile.mkdtemp(prefix="vx-trace-"), "log")
        self.set_up()
        done = self.run(["-y"], log=log)
        assert done.returncode == 0, done.stderr
        seen, calls, saving = {}, [], False
        with open(log, errors="replace") as f:
            for line in f:
                m = CALL.match(line)
                if not m:
                    continue
                call = m.group(1)
                seen[call] = seen.get(call, 0) + 1
                saving = saving or '"%s"' % self.name in line
                if saving and line.startswith("write(1<"):
                    break
                if saving and call not in UNCOUNTED:
                    calls.append((call, seen[call], line.rstrip()))
        return calls


WAYS = [
    Way("a new file", "new.bas", None),
    Way("over a file", "x.bas", OLD),
    Way("in place, a file with two names", "x.bas", OLD, link=True),
    # Shorter than the new content: room is made first (fallocate).
    Way("in place, growing", "x.bas", b"1 REM\r\n", link=True),
]
if os.geteuid() == 0:
    WAYS.append(Way("in place, a folder that takes no new file", "x.bas", OLD, as_nobody=True))


@unittest.skipUnless(STRACE, "needs strace")
class Kills(unittest.TestCase):
    def test_a_kill_at_any_call_of_a_save_loses_nothing(self):
        for way in WAYS:
            calls = way.calls()
            self.assertTrue(any(c[0] == "fsync" for c in calls), calls)
            for call, nth, line in calls:
                with self.subTest(way=way.label, call="%s #%d" % (call, nth), line=line):
                    way.set_up()
                    done = way.run(["-e", "trace=%s" % call,
                                    "-e", "inject=%s:signal=SIGKILL:when=%d" % (call, nth)])
                    self.assertIn(done.returncode, (-signal.SIGKILL, 128 + signal.SIGKILL),
                                  done.stderr)
                    self.check_left(way, call)

    def check_left(self, way, call):
        content = read(way.path)
        copies = copies_of(way.name, way.folder, way.state_home)
        for copy in copies:
            self.assertEqual(read(copy), way.old, copy)
        if content not in (way.old, NEW):
            self.assertTrue(copies, "neither the old content nor the new one, and no copy: %r"
                            % (content[:80] if content else content))
        if way.link:
            self.assertEqual(os.stat(way.path).st_ino,
                             os.stat(os.path.join(way.folder, "other-name.bas")).st_ino)
        if copies:
            # The next run says where the old bytes are, before anything else.
            start = subprocess.run([os.path.join(reachable_bin(), "tile4")],
                                   stdin=subprocess.DEVNULL, capture_output=True,
                                   env=dict(os.environ, VEXTRA_DISPLAY="headless",
                                            XDG_STATE_HOME=way.state_home), timeout=20)
            first = start.stderr.decode().splitlines()[0]
            self.assertRegex(first, r"tile4: the old content of %s, whose save was cut short, "
                             r"is in %s$" % (re.escape(way.path), re.escape(copies[0])))
        left = [f for f in os.listdir(way.folder)
                if f not in (way.name, "other-name.bas") and not f.startswith("." + way.name)]
        if left:
            # Only a complete new file, named for the one step to its name, and only by a kill
            # right at that step: the next save into the folder removes it.
            self.assertEqual(call, "rename", left)
            self.assertTrue(all(TEMPORARY.match(f) for f in left), left)
            for f in left:
                self.assertEqual(read(os.path.join(way.folder, f)), NEW)
            again = way.run([])
            self.assertEqual(again.returncode, 0, again.stderr)
            self.assertEqual(read(way.path), NEW)
            self.assertEqual([f for f in os.listdir(way.folder) if TEMPORARY.match(f)], [])


@unittest.skipUnless(STRACE, "needs strace")
class DiskErrors(unittest.TestCase):
    def test_an_io_error_at_any_write_or_sync_keeps_the_old_file_exactly(self):
        for way in WAYS:
            calls = way.calls()
            named_at = next((i for i, c in enumerate(calls) if c[0] in ("rename", "linkat")
                             and ('"%s"' % way.name) in c[2]), len(calls))
            failing = [(i, c) for i, c in enumerate(calls)
                       if c[0] in ("fsync", "pwrite64", "ftruncate", "write", "fallocate")]
            self.assertTrue(failing)
            for i, (call, nth, line) in failing:
                with self.subTest(way=way.label, call="%s #%d" % (call, nth), line=line):
                    way.set_up()
                    done = way.run(["-e", "trace=%s" % call,
                                    "-e", "inject=%s:error=EIO:when=%d" % (call, nth)])
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn(b"Device I/O error", done.stdout)
                    if i > named_at:
                        # The folder's sync after the new file took the name: the save says
                        # that it may not last, and the name holds the new content.
                        self.assertEqual(read(way.path), NEW)
                    else:
                        self.assertEqual(read(way.path), way.old)
                    self.assertEqual(copies_of(way.name, way.folder, way.state_home), [])
                    self.assertEqual(notes(way.state_home), [])
                    self.assertEqual(sorted(os.listdir(way.folder)),
                                     sorted(([] if way.old is None and i <= named_at
                                             else [way.name]) +
                                            (["other-name.bas"] if way.link else [])))


def fd_path(line):
    """The path strace -y shows for the descriptor that a call's line starts with."""
    m = re.match(r"^[a-z0-9_]+\(\d+<([^>]*)>", line)
    return m.group(1) if m else None


@unittest.skipUnless(STRACE, "needs strace")
class Order(unittest.TestCase):
    def test_the_folder_is_synced_after_the_new_file_takes_the_name(self):
        for way in WAYS[:2]:
            with self.subTest(way.label):
                calls = way.calls()
                lines = [c[2] for c in calls]
                named = [i for i, line in enumerate(lines)
                         if re.match(r"^(rename|linkat)\(.*\"%s\"" % way.name, line)]
                self.assertEqual(len(named), 1, lines)
                synced = [i for i, line in enumerate(lines)
                          if line.startswith("fsync(") and fd_path(line) == way.folder]
                self.assertTrue(synced and synced[-1] > named[0], lines)
                # The content was on the disk before it took the name.
                self.assertTrue(any(line.startswith("fsync(") for line in lines[:named[0]]))
                # Nothing named in the folder until the end: the file had no name.
                self.assertTrue(any("O_TMPFILE" in line for line in lines), lines)

    def test_the_copy_is_on_the_disk_before_the_first_old_byte_changes(self):
        for way in WAYS[2:]:
            with self.subTest(way.label):
                lines = [c[2] for c in way.calls()]
                first_change = next(i for i, line in enumerate(lines)
                                    if re.match(r"^(pwrite64|ftruncate|fallocate)\(", line)
                                    and fd_path(line) == way.path)
                before = lines[:first_change]
                # The copy appears whole under its name (written and synced with no name),
                # then its folder is synced, all before the first change.
                linked = [i for i, line in enumerate(before) if line.startswith("linkat(")
                          and re.search(r'"[^"]*(\.x\.bas\.vextra-old-|/save-)[^"]*"', line)]
                self.assertEqual(len(linked), 1, before)
                self.assertTrue(any(line.startswith("fsync(") for line in before[:linked[0]]))
                copy_folder = os.path.join(way.state_home, "vextra-utilities") \
                    if way.as_nobody else way.folder
                self.assertIn(copy_folder, [fd_path(line) for line in before[linked[0]:]
                                            if line.startswith("fsync(")])


class Attributes(unittest.TestCase):
    @staticmethod
    def folder_with_user_attributes():
        """A folder whose file system keeps user.* attributes (tmpfs may not)."""
        for base in (tempfile.gettempdir(), os.path.join(vxrun.BIN, "..")):
            d = tempfile.mkdtemp(prefix="vx-xattr-", dir=base)
            probe = os.path.join(d, "probe")
            open(probe, "w").close()
            try:
                os.setxattr(probe, "user.probe", b"1")
                os.remove(probe)
                return d
            except OSError:
                shutil.rmtree(d)
        return None

    def test_a_save_over_a_file_keeps_its_extended_attributes(self):
        d = self.folder_with_user_attributes()
        if d is None:
            self.skipTest("no folder here keeps user.* attributes")
        path = os.path.join(d, "x.bas")
        with open(path, "wb") as f:
            f.write(OLD)
        os.setxattr(path, "user.origin", b"painted by hand")
        os.setxattr(path, "user.empty", b"")
        before = os.stat(path).st_ino
        state = tempfile.mkdtemp(prefix="vx-xattr-state-")
        p = subprocess.run([os.path.abspath(os.path.join(vxrun.BIN, "tile4")), *ARGS["tile4"]],
                           input=keys_saving("tile4", b"x.bas"), capture_output=True, cwd=d,
                           env=dict(os.environ, VEXTRA_DISPLAY="headless", XDG_STATE_HOME=state),
                           timeout=20)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertNotEqual(os.stat(path).st_ino, before)  # a new file took the name
        self.assertEqual(read(path), NEW)
        self.assertEqual(os.getxattr(path, "user.origin"), b"painted by hand")
        self.assertEqual(os.getxattr(path, "user.empty"), b"")
        self.assertEqual(sorted(os.listdir(d)), ["x.bas"])


if __name__ == "__main__":
    unittest.main()
