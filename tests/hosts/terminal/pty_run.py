"""A program of the package on a pseudo-terminal of the test's own, without tmux: the test writes
what a terminal would send, reads everything the program writes (or stops reading, as a blocked
terminal does), and sees the terminal's modes and the program's exit status directly."""
import fcntl
import os
import select
import signal
import subprocess
import termios
import time

BIN = os.environ.get("VEXTRA_BIN",
                     os.path.join(os.path.dirname(__file__), "..", "..", "..", "build", "bin"))


def program_path(program):
    return program if os.path.isabs(program) else os.path.join(BIN, program)


def sanitized(program):
    """Whether the program was built with the address sanitizer."""
    with open(program_path(program), "rb") as f:
        return b"__asan_init" in f.read()


class PtyRun:
    """Runs PROGRAM with ARGS in a new session whose controlling terminal is a new pty. stdout
    and stderr default to the pty; pass file objects or descriptors to redirect them."""

    def __init__(self, program, *args, term="xterm", stdout=None, stderr=None, columns=80,
                 rows=25, env=None):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ,
                    bytes([rows & 255, rows >> 8, columns & 255, columns >> 8, 0, 0, 0, 0]))
        self.before = termios.tcgetattr(self.slave)
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": term,
                       "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if os.environ.get(name):
                environment[name] = os.environ[name]
        environment.update(env or {})
        slave = self.slave

        def controlling_terminal():
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.output = b""
        self.process = subprocess.Popen(
            [program_path(program), *args], stdin=self.slave,
            stdout=self.slave if stdout is None else stdout,
            stderr=self.slave if stderr is None else stderr, env=environment,
            start_new_session=True, preexec_fn=controlling_terminal, close_fds=True)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def type(self, data):
        os.write(self.master, data)

    def read_for(self, seconds):
        """Reads what the program writes for SECONDS."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self._read_some(deadline - time.time())
        return self.output

    def wait_for(self, text, timeout=10):
        """Reads until TEXT (bytes) has come; returns everything read so far."""
        deadline = time.time() + timeout
        while text not in self.output:
            if time.time() > deadline:
                raise AssertionError("waited %ss for %r; got %r" % (timeout, text,
                                                                    self.output[-2000:]))
            if not self._read_some(deadline - time.time()) and self.process.poll() is not None:
                raise AssertionError("the program ended (%s) before %r; got %r"
                                     % (self.process.returncode, text, self.output[-2000:]))
        return self.output

    def _read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], max(0, min(timeout, 0.1)))
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return False
        self.output += data
        return bool(data)

    def status(self, timeout=10, reading=True):
        """The exit status, as Popen gives it (-n when signal n ended the program)."""
        deadline = time.time() + timeout
        while self.process.poll() is None:
            if time.time() > deadline:
                raise AssertionError("the program did not end within %ss; got %r"
                                     % (timeout, self.output[-2000:]))
            if reading:
                self._read_some(0.05)
            else:
                time.sleep(0.02)
        return self.process.returncode

    def modes_restored(self):
        return termios.tcgetattr(self.slave) == self.before

    def modes_changed(self):
        return termios.tcgetattr(self.slave) != self.before

    def signal(self, sig):
        os.kill(self.process.pid, sig)

    def wait_until_raw(self, timeout=10):
        deadline = time.time() + timeout
        while not self.modes_changed():
            if time.time() > deadline:
                raise AssertionError("the program did not take the terminal")
            self._read_some(0.02)

    def blocked_in_write(self):
        """Whether the program sits in a write system call (its terminal stopped reading)."""
        try:
            with open("/proc/%d/syscall" % self.process.pid) as f:
                return f.read().split()[0] == "1"
        except (OSError, IndexError):
            return False


SIGNALS_THAT_END = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGALRM,
                    signal.SIGUSR1, signal.SIGUSR2, signal.SIGVTALRM, signal.SIGPROF,
                    signal.SIGXCPU, signal.SIGPWR, signal.SIGRTMIN]
