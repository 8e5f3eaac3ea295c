#!/usr/bin/env python3
"""Start-up and idle figures, each measured beside its yardstick in the same run.

Start-up: the processor time (user + system, from the kernel's accounting of each child) of
  - tile16 headless showing its usage screen,
  - a whole headless 16-row mode-9 run of tile16 with its save,
  - askdoc writing two pages to a pipe,
each beside a C++ "hello world" that links libstdc++ and is built with the same flags
(build/bench/bench_hello); the runs alternate so that both see the same machine. Medians of
RUNS runs (default 200) and their ratios.

Idle: the share of one core that an editor waiting with its cursor box blinking takes over
IDLE_SECONDS (default 30) (the run time of all its threads), and how often it wakes (voluntary
context switches a second, all threads), in the terminal host in tmux beside `less` waiting for a
key in the same tmux, and in the window host under Xvfb (each skipped when its tools are
missing). The box turns about 3 times a second (every 0.3 s of the 18.2 Hz clock), so that is
the least a waiting editor can wake; in the window a picture costs no switch of its own (the host
sends the changed part without waiting for the window system's answer). The window's editor
runs without the trace of its pictures, whose line at each picture would be the measurement's
own cost.

Usage: bench/start_and_idle.py [--no-idle]   (VEXTRA_BIN: folder of the programs)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.environ.get("VEXTRA_BIN", os.path.join(ROOT, "build", "bin"))
HELLO = os.path.join(os.path.dirname(BIN), "bench", "bench_hello")
RUNS = int(os.environ.get("RUNS", "200"))
IDLE_SECONDS = float(os.environ.get("IDLE_SECONDS", "30"))
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def full_run_keys():
    keys = b"16\r"
    colours = b"blgcrmywBLGCRMYW"
    for row in range(16):
        for cell in range(8):
            keys += bytes([colours[(row + cell) % 16]]) + b"\0M"
        keys += b"\0P"
    return keys + b"\r\x1bYpattern.bas\rN"


def cpu_ms(argv, stdin_bytes, cwd):
    """Processor milliseconds of one run of argv, its input from a file."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(stdin_bytes)
        stdin.seek(0)
        env = dict(os.environ, VEXTRA_DISPLAY="headless")
        env.pop("VEXTRA_SNAPSHOT", None)
        pid = os.fork()
        if pid == 0:
            try:
                os.chdir(cwd)
                os.dup2(stdin.fileno(), 0)
                null = os.open(os.devnull, os.O_WRONLY)
                os.dup2(null, 2)
                # A pipe that nobody reads would fill: standard output goes to /dev/null, which
                # the programs treat as they treat a pipe.
                os.dup2(null, 1)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        return (usage.ru_utime + usage.ru_stime) * 1000, status


def start_figures(work):
    cases = [
        ("tile16 usage screen", [os.path.join(BIN, "tile16")], b""),
        ("tile16 9, 16 rows painted and saved", [os.path.join(BIN, "tile16"), "9"],
         full_run_keys()),
        ("askdoc, two pages to a pipe", [os.path.join(BIN, "askdoc")], b"\0Q\x1b"),
    ]
    print("Start-up: processor time per run, median of %d runs, beside hello world" % RUNS)
    for name, argv, keys in cases:
        ours, hello = [], []
        for _ in range(RUNS):
            ms, _ = cpu_ms(argv, keys, work)
            ours.append(ms)
            ms, _ = cpu_ms([HELLO], b"", work)
            hello.append(ms)
        a, b = statistics.median(ours), statistics.median(hello)
        print("  %-38s %6.2f ms   hello world %6.2f ms   ratio %.2f" % (name, a, b, a / b))


def process_cpu(pid):
    """Processor seconds of all the process's threads, and their voluntary context switches."""
    seconds, switches = 0.0, 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                seconds += int(f.read().split()[0]) / 1e9
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        switches += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return seconds, switches


def find_pid(name, marker, argument=b"8"):
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                argv = f.read().split(b"\0")
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read()
        except OSError:
            continue
        if argv and os.path.basename(argv[0]) == name.encode() and argv[1:2] == [argument]:
            if marker in environ:
                return int(entry)
    return None


def idle_share(pid):
    cpu0, sw0 = process_cpu(pid)
    t0 = time.monotonic()
    time.sleep(IDLE_SECONDS)
    cpu1, sw1 = process_cpu(pid)
    wall = time.monotonic() - t0
    return 100 * (cpu1 - cpu0) / wall, (sw1 - sw0) / wall


def idle_terminal():
    if not shutil.which("tmux"):
        print("  terminal host: skipped (no tmux)")
        return
    socket = "vextra-bench-%d" % os.getpid()
    marker = "VEXTRA_BENCH_%d" % os.getpid()
    tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
    editor = "env %s=1 VEXTRA_DISPLAY=terminal TERM=xterm-256color %s 8" % (
        marker, os.path.join(BIN, "tile16"))
    pager = "env %s=1 TERM=xterm-256color less %s" % (marker, os.path.abspath(__file__))
    subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", editor], check=True)
    subprocess.run(tmux + ["new-window", "-d", pager], check=True)
    try:
        time.sleep(0.5)
        subprocess.run(tmux + ["send-keys", "-t", ":0", "3", "Enter"], check=True)
        time.sleep(1)
        pid = find_pid("tile16", marker.encode())
        less = find_pid("less", marker.encode(), os.path.abspath(__file__).encode())
        if pid is None or less is None:
            print("  terminal host: the editor or less did not start")
            return
        # Both measured over the same seconds.
        results = {}
        threads = [threading.Thread(target=lambda p=p: results.__setitem__(p, idle_share(p)))
                   for p in (pid, less)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        share, wakes = results[pid]
        less_share, less_wakes = results[less]
        print("  terminal host in tmux:  %.3f %% of a core, %.1f wake-ups a second    "
              "less in the same tmux: %.3f %%, %.1f a second    goal: about 3 a second, "
              "under 0.05 %%" % (share, wakes, less_share, less_wakes))
    finally:
        subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)


def idle_window():
    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        print("  window host: skipped (no Xvfb or xdotool)")
        return
    display = ":%d" % (700 + os.getpid() % 200)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X" + display[1:]):
                break
            time.sleep(0.05)
        # No trace of the pictures: its line at each picture would be the measurement's own cost
        # (about a sixth of the figure), so the pictures are not counted here
        # (bench/window_figures.sh counts them).
        env = dict(os.environ, DISPLAY=display, VEXTRA_DISPLAY="window")
        env.pop("VEXTRA_TRACE_PRESENT", None)
        program = subprocess.Popen([os.path.join(BIN, "tile16"), "8"], env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(program.pid)],
                                env=env, capture_output=True, text=True, timeout=20).stdout.split()
        if not window:
            print("  window host: the window did not open")
            return
        # No window manager runs: the window gets the keyboard's focus by name.
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=env, check=False)
        subprocess.run(["xdotool", "type", "3"], env=env, check=False)
        subprocess.run(["xdotool", "key", "Return"], env=env, check=False)
        time.sleep(1.5)
        share, wakes = idle_share(program.pid)
        print("  window host under Xvfb: %.3f %% of a core, %.1f wake-ups a second    "
              "goal: about 3 a second, under 0.05 %%" % (share, wakes))
    finally:
        if program:
            program.terminate()
            try:
                program.wait(5)
            except subprocess.TimeoutExpired:
                program.kill()
        xvfb.terminate()
        xvfb.wait()


def main():
    for path in (os.path.join(BIN, "tile16"), os.path.join(BIN, "askdoc"), HELLO):
        if not os.access(path, os.X_OK):
            sys.exit("start_and_idle: %s is missing (make build)" % path)
    with tempfile.TemporaryDirectory() as work:
        start_figures(work)
    if "--no-idle" not in sys.argv:
        print("Idle editor (tile16 8, 3 rows, cursor box blinking), over %g s:" % IDLE_SECONDS)
        idle_terminal()
        idle_window()


if __name__ == "__main__":
    main()
