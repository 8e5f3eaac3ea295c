"""Figures of the terminal host, printed (no test): the processor share of TILE16's editor while
it waits with its cursor box blinking, and the bytes written to the terminal per key.

    python3 measure_terminal.py [seconds]     (VEXTRA_BIN: the folder of tile16)
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from tmux_pane import Pane, require_tools  # noqa: E402


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def written(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def main():
    require_tools("tmux")
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    with Pane() as pane:
        pane.run("tile16", "8")
        pane.answer_prompt("Enter pattern size", "3")
        pane.wait_for("Pattern View")
        pid = pane.pid()
        time.sleep(1)
        start, t0 = cpu_seconds(pid), time.time()
        time.sleep(seconds)
        used, elapsed = cpu_seconds(pid) - start, time.time() - t0
        print("idle editor, blinking: %.2f s of processor in %.1f s = %.2f%% of one core"
              % (used, elapsed, 100 * used / elapsed))

        log = pane.record("output")
        pane.tmux("pipe-pane", "-O", "-t", "vx", "cat >> %s" % log)
        time.sleep(1)
        # Blinking alone, then keys: the arrows and colour keys, as a user edits.
        base = written(log)
        time.sleep(3)
        blink = (written(log) - base) / 3
        print("blinking alone: %.0f bytes a second" % blink)
        keys = ["Right", "r", "Right", "Y", "Down", "g", "Left", "B"] * 3
        base, t0 = written(log), time.time()
        for key in keys:
            pane.keys(key)
            time.sleep(0.1)
        time.sleep(0.5)
        total, elapsed = written(log) - base, time.time() - t0
        per_key = (total - blink * elapsed) / len(keys)
        print("editing: %d keys, %d bytes in %.1f s; %.0f bytes a key beyond the blinking"
              % (len(keys), total, elapsed, per_key))
        pane.keys("Enter")
        time.sleep(0.5)
        base = written(log)
        pane.keys("Escape")
        pane.wait_for("save the code")
        time.sleep(0.3)
        print("Esc to the code screen: %d bytes" % (written(log) - base))
        pane.answer_no_and_end()


if __name__ == "__main__":
    main()
