"""Faults met while saving, each as a user meets it: a pipe that nobody reads or whose reader
leaves, a file size limit of 0, files of another user, links, a name with accents, a snapshot
prefix naming pipes, a signal during a save that waits. No save hangs, loses the old file or
changes what the file is."""
import os
import pwd
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "hosts", "window"))
import vxrun  # noqa: E402

NEW_CODE = "PATTERN$ = CHR$(255)\r\n"  # TILE4's line for a tile never previewed


def keys_saving(program, name):
    """Keys from the start to a save under name, then the end of the program."""
    if program == "tile16":
        return b"1\r\x1bY" + name + b"\rN"
    return b"1\r\x1bY" + name + b"\r\r"


ARGS = {"tile16": ["8"], "tile4": ["2"]}


def folder():
    d = tempfile.mkdtemp(prefix="vx-save-")
    os.chmod(d, 0o755)
    return d


# Where the saves keep copies of old content: never the home folder of whoever runs the tests.
STATE_HOME = tempfile.mkdtemp(prefix="vx-state-")


def start(program, keys, cwd, env=None, preexec_fn=None, bin_dir=None):
    """The program headless on a key script, not waited for."""
    e = dict(os.environ, VEXTRA_DISPLAY="headless", XDG_STATE_HOME=STATE_HOME)
    e.pop("VEXTRA_SNAPSHOT", None)
    e.update(env or {})
    with tempfile.TemporaryFile() as script:
        script.write(keys)
        script.seek(0)
        return subprocess.Popen([os.path.join(bin_dir or vxrun.BIN, program), *ARGS[program]],
                                stdin=script, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                cwd=cwd, env=e, preexec_fn=preexec_fn)


def finish(proc, timeout=10):
    """(status, screen text, stderr text); a program that does not end fails the test."""
    try:
        out, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise AssertionError("the program did not end")
    return proc.returncode, out.decode("utf-8"), err.decode("utf-8")


def run(program, keys, cwd, **kw):
    return finish(start(program, keys, cwd, **kw))


def holds(pid, path):
    """Whether the process has path open."""
    try:
        for fd in os.listdir("/proc/%d/fd" % pid):
            if os.readlink("/proc/%d/fd/%s" % (pid, fd)) == path:
                return True
    except OSError:
        pass
    return False


def eventually(check, timeout=10):
    deadline = time.monotonic() + timeout
    while not check():
        if time.monotonic() > deadline:
            raise AssertionError("waited in vain")
        time.sleep(0.01)


class FullPipe:
    """A FIFO whose reader (the test) reads nothing, filled up, so that a save to it waits."""

    def __init__(self, path):
        os.mkfifo(path)
        self.path = path
        self.reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        self.writer = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
        try:
            while True:
                os.write(self.writer, b"x" * 4096)
        except BlockingIOError:
            pass

    def reader_leaves(self):
        if self.reader is not None:
            os.close(self.reader)
            self.reader = None

    def close(self):
        self.reader_leaves()
        os.close(self.writer)


def entries(d):
    return sorted(os.listdir(d))


class Pipes(unittest.TestCase):
    def test_a_pipe_that_nobody_reads_fails_the_save_at_once(self):
        # mkfifo f; printf '1\rr\r\x1bYf\rN' | tile16 8
        for program, keys in (("tile16", b"1\rr\r\x1bYf\rN"), ("tile4", keys_saving("tile4", b"f"))):
            with self.subTest(program):
                d = folder()
                os.mkfifo(os.path.join(d, "f"))
                status, screen, err = run(program, keys, d)
                self.assertEqual(status, 1, err)
                self.assertIn("Path/File access error", screen)
                self.assertEqual(entries(d), ["f"])

    def test_a_pipe_whose_reader_leaves_fails_the_save(self):
        for program in ("tile16", "tile4"):
            with self.subTest(program):
                d = folder()
                pipe = FullPipe(os.path.join(d, "f"))
                try:
                    proc = start(program, keys_saving(program, b"f"), d)
                    eventually(lambda: holds(proc.pid, pipe.path) or proc.poll() is not None)
                    pipe.reader_leaves()
                    status, screen, err = finish(proc)
                finally:
                    pipe.close()
                # Killed by SIGPIPE before, with no word.
                self.assertEqual(status, 1, err)
                if program == "tile4":
                    self.assertIn("Device I/O error in module TILE4", screen)

    def test_a_final_screen_nobody_reads_ends_as_sigpipe_would(self):
        # SIGPIPE is ignored for the saves; the final screen's reader leaving keeps its status.
        read_end, write_end = os.pipe()
        os.close(read_end)
        e = dict(os.environ, VEXTRA_DISPLAY="headless")
        p = subprocess.run([os.path.join(vxrun.BIN, "tile16")], stdin=subprocess.DEVNULL,
                           stdout=write_end, stderr=subprocess.PIPE, env=e, timeout=10)
        os.close(write_end)
        # The shell shows 141 for both.
        self.assertIn(p.returncode, (-signal.SIGPIPE, 128 + signal.SIGPIPE), p.stderr)

    def test_an_ending_signal_ends_a_save_that_waits(self):
        # Headless: the run ends on the usual path, with 128 + the signal's number and the
        # snapshot written.
        d = folder()
        pipe = FullPipe(os.path.join(d, "f"))
        snap = os.path.join(d, "snap")
        try:
            proc = start("tile4", keys_saving("tile4", b"f"), d, env={"VEXTRA_SNAPSHOT": snap})
            eventually(lambda: holds(proc.pid, pipe.path) or proc.poll() is not None)
            proc.send_signal(signal.SIGTERM)
            status, screen, err = finish(proc)
        finally:
            pipe.close()
        self.assertEqual(status, 128 + signal.SIGTERM, err)
        self.assertTrue(err.endswith(": interrupted\n"), err)
        self.assertIn("Enter a filename and extension: f", screen)
        self.assertTrue(os.path.exists(snap + ".json"))
        self.assertEqual(entries(d), ["f", "snap.json", "snap.png"])


    def test_an_ending_signal_at_a_prompt_ends_the_headless_host_by_that_signal(self):
        # No handler: the signal's own action, which the shell shows as 128 + its number.
        d = folder()
        e = dict(os.environ, VEXTRA_DISPLAY="headless")
        proc = subprocess.Popen([os.path.join(vxrun.BIN, "tile16"), "8"], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=d, env=e)
        proc.stdin.write(b"1\r")
        proc.stdin.flush()
        proc.send_signal(signal.SIGTERM)
        proc.communicate(timeout=10)
        self.assertEqual(proc.returncode, -signal.SIGTERM)


class SizeLimit(unittest.TestCase):
    def test_a_file_size_limit_of_zero_keeps_the_old_file(self):
        # ulimit -f 0: killed by SIGXFSZ before, the temporary file left behind.
        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))
        for program in ("tile16", "tile4"):
            for existing in (False, True):
                with self.subTest(program=program, existing=existing):
                    d = folder()
                    old = os.path.join(d, "old.bas")
                    if existing:
                        with open(old, "w") as f:
                            f.write("precious\n")
                    status, screen, err = run(program, keys_saving(program, b"old.bas"), d,
                                              preexec_fn=limit)
                    self.assertEqual(status, 1, err)
                    if program == "tile4":
                        self.assertIn("Disk full in module TILE4", screen)
                    self.assertEqual(entries(d), ["old.bas"] if existing else [])
                    if existing:
                        with open(old) as f:
                            self.assertEqual(f.read(), "precious\n")


def nobody():
    entry = pwd.getpwnam("nobody")
    return entry.pw_uid, entry.pw_gid


def as_nobody():
    uid, gid = nobody()
    os.setgroups([])
    os.setgid(gid)
    os.setuid(uid)


_reachable = None


def reachable_bin():
    """The programs (and the host modules they load) copied to a folder that every user may
    enter: the build folder may lie in a home folder that only its owner enters. Made once."""
    global _reachable
    if _reachable is None:
        top = tempfile.mkdtemp(prefix="vx-bin-")
        os.chmod(top, 0o755)
        os.mkdir(os.path.join(top, "bin"))
        for program in ("tile16", "tile4"):
            shutil.copy2(os.path.join(vxrun.BIN, program), os.path.join(top, "bin", program))
        modules = os.path.join(vxrun.BIN, "..", "lib", "vextra-utilities")
        if os.path.isdir(modules):
            shutil.copytree(modules, os.path.join(top, "lib", "vextra-utilities"))
        for root, dirs, files in os.walk(top):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        _reachable = os.path.join(top, "bin")
    return _reachable


def nobodys_state_home():
    """A state folder that nobody may write, for the copies of old content."""
    d = tempfile.mkdtemp(prefix="vx-nobody-state-")
    os.chmod(d, 0o755)
    os.chown(d, *nobody())
    return d


class Identity(unittest.TestCase):
    """A save over an existing file keeps what it is."""

    def save(self, d, name, preexec_fn=None):
        kw = {}
        if preexec_fn is as_nobody:
            kw = dict(bin_dir=reachable_bin(), env={"XDG_STATE_HOME": nobodys_state_home()})
        status, screen, err = run("tile4", keys_saving("tile4", name.encode()), d,
                                  preexec_fn=preexec_fn, **kw)
        self.assertEqual(status, 0, err)
        self.assertNotIn("error", screen)
        self.assertNotIn("denied", screen)

    def read(self, path):
        with open(path, newline="") as f:
            return f.read()

    def test_links(self):
        d = folder()
        # A hard link: both names show the new text.
        with open(os.path.join(d, "one.bas"), "w") as f:
            f.write("old")
        os.link(os.path.join(d, "one.bas"), os.path.join(d, "two.bas"))
        self.save(d, "one.bas")
        self.assertEqual(self.read(os.path.join(d, "two.bas")), NEW_CODE)
        self.assertEqual(os.stat(os.path.join(d, "two.bas")).st_nlink, 2)
        # A dangling symbolic link: its target is created, the link stays.
        os.mkdir(os.path.join(d, "sub"))
        os.symlink("sub/made.bas", os.path.join(d, "link.bas"))
        self.save(d, "link.bas")
        self.assertTrue(os.path.islink(os.path.join(d, "link.bas")))
        self.assertEqual(self.read(os.path.join(d, "sub", "made.bas")), NEW_CODE)
        self.assertEqual(entries(d), ["link.bas", "one.bas", "sub", "two.bas"])

    @unittest.skipUnless(os.geteuid() == 0, "needs the superuser")
    def test_files_of_another_user(self):
        uid, gid = nobody()
        for label, mode in (("owned by nobody", 0o640), ("set-user-ID of nobody", 0o6755)):
            with self.subTest(label):
                d = folder()
                path = os.path.join(d, "theirs.bas")
                with open(path, "w") as f:
                    f.write("old")
                os.chown(path, uid, gid)
                os.chmod(path, mode)
                self.save(d, "theirs.bas")
                st = os.stat(path)
                self.assertEqual((st.st_uid, st.st_gid), (uid, gid))
                self.assertEqual(stat.S_IMODE(st.st_mode), mode)
                self.assertEqual(self.read(path), NEW_CODE)
                self.assertEqual(entries(d), ["theirs.bas"])

    @unittest.skipUnless(os.geteuid() == 0, "needs the superuser to run a save as nobody")
    def test_saved_by_a_user_who_cannot_replace_the_file(self):
        uid, gid = nobody()
        cases = (
            # DOS would write it: the folder is not the user's, the file is.
            ("writable file in a read-only folder", 0o755, (uid, gid), 0o644),
            # A new file would be nobody's, and a set-user-ID one nobody's to use.
            ("file of root, writable by all", 0o777, (0, 0), 0o666),
            ("set-user-ID file of root, writable by all", 0o777, (0, 0), 0o4777),
        )
        for label, folder_mode, owner, mode in cases:
            with self.subTest(label):
                d = folder()
                path = os.path.join(d, "x.bas")
                with open(path, "w") as f:
                    f.write("old")
                os.chown(path, *owner)
                os.chmod(path, mode)
                os.chmod(d, folder_mode)
                before = os.stat(path)
                self.save(d, "x.bas", preexec_fn=as_nobody)
                after = os.stat(path)
                self.assertEqual(self.read(path), NEW_CODE)
                self.assertEqual((after.st_ino, after.st_uid, after.st_gid),
                                 (before.st_ino, before.st_uid, before.st_gid))
                self.assertEqual(entries(d), ["x.bas"])
                os.chmod(d, 0o755)


class Names(unittest.TestCase):
    def test_the_name_on_disk_is_the_text_on_screen(self):
        for program in ("tile16", "tile4"):
            with self.subTest(program):
                d = folder()
                # Typed: code page 437 bytes, as the keyboard gives them (0x82 is an e acute).
                r = vxrun.run(program, ARGS[program], keys=keys_saving(program, b"caf\x82.bas"),
                              cwd=d)
                self.assertEqual(r.status, 0, r.stderr)
                self.assertIn("caf\u00e9.bas", os.listdir(d))
                shown = [row for row in r.snap["text"] if row.startswith("Enter a filename")]
                self.assertEqual(shown[0].rstrip(), "Enter a filename and extension: caf\u00e9.bas")


class Snapshots(unittest.TestCase):
    def test_a_snapshot_prefix_naming_pipes_does_not_hang(self):
        for label, with_reader in (("nobody reads", False), ("a reader waits", True)):
            with self.subTest(label):
                d = folder()
                prefix = os.path.join(d, "snap")
                readers = []
                for suffix in (".json", ".png"):
                    os.mkfifo(prefix + suffix)
                    if with_reader:
                        readers.append(os.open(prefix + suffix, os.O_RDONLY | os.O_NONBLOCK))
                try:
                    proc = start("tile16", b"", d, env={"VEXTRA_SNAPSHOT": prefix})
                    status, screen, err = finish(proc)
                    # Nothing went into the pipes.
                    for fd in readers:
                        try:
                            self.assertEqual(os.read(fd, 100), b"")
                        except BlockingIOError:
                            pass
                finally:
                    for fd in readers:
                        os.close(fd)
                self.assertEqual(status, 2, err)  # the end of the keys at the first prompt
                self.assertIn("cannot write the snapshot", err)
                for suffix in (".json", ".png"):
                    self.assertTrue(stat.S_ISFIFO(os.stat(prefix + suffix).st_mode))


class TerminalHost(unittest.TestCase):
    """SIGTERM while a save waits, in the terminal host on a pty: status 128 + 15, the terminal
    modes put back."""

    def test_an_ending_signal_ends_a_save_that_waits(self):
        import pty
        import select
        import termios
        d = folder()
        pipe = FullPipe(os.path.join(d, "f"))
        pid, master = pty.fork()
        if pid == 0:
            os.chdir(d)
            os.environ.update(VEXTRA_DISPLAY="terminal", TERM="xterm")
            os.execv(os.path.join(vxrun.BIN, "tile4"), ["tile4", "2"])
        shown = bytearray()

        def read_for(seconds):
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                if select.select([master], [], [], 0.02)[0]:
                    try:
                        shown.extend(os.read(master, 65536))
                    except OSError:
                        return

        def when_shown(text):
            deadline = time.monotonic() + 10
            while text not in shown:
                self.assertLess(time.monotonic(), deadline, "never shown: %r" % text)
                read_for(0.05)

        try:
            when_shown(b"number of rows")
            os.write(master, b"1\r")
            read_for(0.3)
            os.write(master, b"\x1b")
            when_shown(b"Would you like to save")
            os.write(master, b"y")
            when_shown(b"Enter a filename")
            os.write(master, b"f\r")
            eventually(lambda: holds(pid, pipe.path))
            os.kill(pid, signal.SIGTERM)
            deadline = time.monotonic() + 10
            while True:
                done, status = os.waitpid(pid, os.WNOHANG)
                if done:
                    break
                self.assertLess(time.monotonic(), deadline, "the program did not end")
                read_for(0.05)
            modes = termios.tcgetattr(master)
        finally:
            pipe.close()
            if not done:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            os.close(master)
        self.assertTrue(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 128 + signal.SIGTERM,
                        status)
        self.assertTrue(modes[3] & termios.ECHO and modes[3] & termios.ICANON, modes)


class WindowHost(unittest.TestCase):
    """SIGTERM while a save waits, in the window host (SDL turns the signal into a quit)."""

    @unittest.skipUnless(all(shutil.which(t) for t in ("Xvfb", "xdotool")), "needs Xvfb, xdotool")
    def test_an_ending_signal_ends_a_save_that_waits(self):
        from xsession import WindowRun, Xvfb
        with Xvfb() as x, WindowRun(x, "tile4", ["2"]) as win:
            pipe = FullPipe(os.path.join(win.workdir, "f"))
            try:
                win.wait_shown(mode=0)
                win.type("1")
                win.key("Return")
                editor = win.wait_shown(mode=2)
                win.key("Escape")
                win.wait_shown(mode=0, after=editor)
                win.type("yf")
                win.key("Return")
                eventually(lambda: holds(win.proc.pid, pipe.path) or win.proc.poll() is not None)
                win.proc.send_signal(signal.SIGTERM)
                status, out, err = win.finish(timeout=10)
            finally:
                pipe.close()
        self.assertEqual(status, 128 + signal.SIGTERM, err)
        self.assertTrue(err.endswith(": interrupted\n"), err)
        self.assertIn("Enter a filename and extension: f", out)


if __name__ == "__main__":
    unittest.main()
