"""A program of the package run in a terminal: a pane of a tmux server of the test's own.

The pane runs an interactive bash (job control: Ctrl+Z suspends, fg resumes). run() starts a
program from it through a script that records the terminal modes before and after (stty -g),
the program's process id and its exit status, so a test can compare the modes and send signals.
Keys go in with send-keys; the screen comes back with capture-pane.
"""
import itertools
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BIN = os.environ.get("VEXTRA_BIN",
                     os.path.join(os.path.dirname(__file__), "..", "..", "..", "build", "bin"))

_RUNNER = r"""#!/bin/sh
# $1: the folder for the records; the rest: the program and its arguments.
d=$1; shift
# As nohup runs a program: a hang-up of the terminal is then no signal but the end of input.
[ -n "$VX_IGNORE_HANGUP" ] && trap '' HUP
# Ctrl+C's SIGINT goes to the whole foreground group: the script lives on to record the status
# (a trap, not an ignore, so the program still gets SIGINT as usual).
trap : INT
stty -g > "$d/before"
sh -c 'echo $$ > "$0/pid"; exec "$@"' "$d" "$@"
status=$?
stty -g > "$d/after"
echo $status > "$d/status"
"""

_counter = itertools.count()
# The panes not closed yet: a tmux server lives on by itself, so a test ended by a signal (a
# timeout of ctest) closes them on its way out.
_open_panes = []


def _close_open_panes(signum, frame):
    for pane in list(_open_panes):
        pane.close()
    os._exit(128 + signum)


signal.signal(signal.SIGTERM, _close_open_panes)
signal.signal(signal.SIGHUP, _close_open_panes)


def wait_until_stopped(pid, timeout=10):
    """Waits until process PID is stopped (Ctrl+Z, SIGSTOP)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        if state in ("T", "t"):
            return
        time.sleep(0.05)
    raise AssertionError("process %d did not stop" % pid)


def require_tools(*tools):
    """Exits with 77 (skipped) when one of the tools is missing."""
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        sys.exit(77)


class Pane:
    def __init__(self, columns=80, rows=25, term="tmux-256color"):
        self.dir = tempfile.mkdtemp(prefix="vx-terminal-")
        self.socket = "vx-terminal-%d-%d" % (os.getpid(), next(_counter))
        with open(os.path.join(self.dir, "tmux.conf"), "w") as f:
            f.write('set -g default-terminal "%s"\nset -g status off\nset -g escape-time 0\n' % term)
        with open(os.path.join(self.dir, "run.sh"), "w") as f:
            f.write(_RUNNER)
        # A terminal of its own, whatever the test runs in: no display (so the automatic choice
        # of host is the terminal), a UTF-8 locale, a TERM for tmux itself.
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.dir,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TERM": "xterm-256color",
            "TMUX_TMPDIR": self.dir,
        }
        # In the sanitizer build the checks' settings reach the programs in the pane too. The
        # leak check is left to the other suites: at the exit of a program whose terminal was
        # hung up it can stall in its stop-the-world step, a fault of the checker's, not ours.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if os.environ.get(name):
                self.env[name] = os.environ[name]
        self.env["ASAN_OPTIONS"] = ":".join(
            filter(None, [os.environ.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
        _open_panes.append(self)
        self.tmux("-f", os.path.join(self.dir, "tmux.conf"), "new-session", "-d", "-s", "vx",
                  "-x", str(columns), "-y", str(rows),
                  "env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i")
        self.wait_for(lambda s: s[0].startswith("$"), what="the shell's prompt")

    def tmux(self, *args):
        p = subprocess.run(["tmux", "-u", "-L", self.socket, *args], env=self.env,
                           capture_output=True, text=True, timeout=20)
        if p.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), p.stderr.strip()))
        return p.stdout

    def close(self):
        if self in _open_panes:
            _open_panes.remove(self)
        try:
            self.tmux("kill-server")
        except (RuntimeError, subprocess.TimeoutExpired):
            pass
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- The program ---
    def run(self, program, *args, env=None):
        """Starts build/bin/PROGRAM (or a path) from the shell in the pane."""
        path = program if os.path.isabs(program) else os.path.join(BIN, program)
        for name in ("pid", "status", "before", "after"):
            if os.path.exists(self.record(name)):
                os.remove(self.record(name))
        assignments = " ".join("%s=%s" % kv for kv in (env or {}).items())
        line = "clear; %s sh %s %s %s %s" % (assignments, self.record("run.sh"), self.dir, path,
                                            " ".join(args))
        self.type(line)
        self.keys("Enter")

    def record(self, name):
        return os.path.join(self.dir, name)

    def read_record(self, name, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.record(name)):
                with open(self.record(name)) as f:
                    text = f.read().strip()
                if text:
                    return text
            time.sleep(0.05)
        raise AssertionError("no %s after %ss; screen:\n%s" % (name, timeout, self.dump()))

    def pid(self):
        return int(self.read_record("pid"))

    def status(self, timeout=10):
        """The program's exit status as the shell reports it (128 + n for signal n)."""
        return int(self.read_record("status", timeout))

    def modes(self):
        """The terminal modes before the program started and after it ended."""
        self.status()
        return self.read_record("before"), self.read_record("after")

    def answer_prompt(self, prompt, entry):
        """Waits for prompt and types entry and Enter; returns the screen with the prompt."""
        rows = self.wait_for(prompt)
        self.type(entry)
        self.keys("Enter")
        return rows

    def answer_no_and_end(self):
        """On an editor's code screen: N to saving, N to a new pattern. Returns the exit status
        and whether the terminal modes are as the program found them."""
        self.wait_for("save the code", what="the save question")
        self.type("n")
        self.wait_for("New pattern?")
        self.type("n")
        status = self.status()
        before, after = self.modes()
        return status, after == before

    # --- Keys ---
    def type(self, text):
        self.tmux("send-keys", "-t", "vx", "-l", text)

    def keys(self, *names):
        self.tmux("send-keys", "-t", "vx", *names)

    def send_bytes(self, data):
        self.tmux("send-keys", "-t", "vx", "-H", *["%02x" % b for b in data])

    # --- The screen ---
    def screen(self):
        """The rows of the pane, trailing blanks removed."""
        return [line.rstrip() for line in self.tmux("capture-pane", "-p", "-t", "vx").split("\n")]

    def styled_row(self, row):
        """Row `row` (from 1) with its escape sequences (colours, blinking)."""
        return self.tmux("capture-pane", "-p", "-e", "-t", "vx", "-S", str(row - 1), "-E",
                         str(row - 1)).rstrip("\n")

    def cursor(self):
        """(shown, row, column) of the terminal's cursor, row and column from 1."""
        shown, x, y = self.tmux("display", "-p", "-t", "vx",
                                "#{cursor_flag} #{cursor_x} #{cursor_y}").split()
        return shown == "1", int(y) + 1, int(x) + 1

    def dump(self):
        return "\n".join("%2d|%s" % (i + 1, line) for i, line in enumerate(self.screen()))

    def wait_for(self, condition, timeout=10, what=None):
        """Waits until condition(screen rows) holds, or the text `condition` shows."""
        test = condition if callable(condition) else (lambda s: any(condition in r for r in s))
        deadline = time.time() + timeout
        while True:
            rows = self.screen()
            if test(rows):
                return rows
            if time.time() > deadline:
                raise AssertionError("waited %ss for %s; screen:\n%s"
                                     % (timeout, what or repr(condition), self.dump()))
            time.sleep(0.05)

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "vx", "-x", str(columns), "-y", str(rows))
