"""The beep: an 800 Hz tone of a quarter second through SDL audio, here SDL's disk driver (a raw
file of the samples played) so that no sound card is needed; and with no audio device at all,
silence and not a word on standard error. No X server either: SDL's offscreen video driver."""
import array
import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import Trace, eventually  # noqa: E402


def run_beeping(path, audio_env):
    """key_echo with the argument beep in the offscreen window, once it waits for keys."""
    workdir = tempfile.mkdtemp(prefix="vx-window-")
    trace = Trace(os.path.join(workdir, "trace"))
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(VEXTRA_DISPLAY="window", SDL_VIDEODRIVER="offscreen",
               VEXTRA_TRACE_PRESENT=trace.path, **audio_env)
    proc = subprocess.Popen([path, "beep"], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=workdir)
    try:
        def waiting_for_keys():
            assert proc.poll() is None, proc.communicate()
            assert trace.shown(), "no picture yet"
        eventually(waiting_for_keys, 10)
        return proc
    except BaseException:
        proc.kill()
        proc.communicate()
        raise


def samples_of(raw):
    a = array.array("h")
    a.frombytes(raw[:len(raw) // 2 * 2])
    if sys.byteorder != "little":
        a.byteswap()
    return a


def main():
    path = os.environ.get("VEXTRA_KEY_ECHO")
    if not path or not os.path.exists(path):
        print("skipped: no key_echo program (VEXTRA_KEY_ECHO)")
        sys.exit(xsession.SKIPPED)

    # The tone, recorded by SDL's disk audio driver: 16-bit mono samples at the rate SDL chose.
    out = os.path.join(tempfile.mkdtemp(prefix="vx-window-"), "beep.raw")
    proc = run_beeping(path, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out})
    try:
        def tone_played():
            samples = samples_of(open(out, "rb").read()) if os.path.exists(out) else []
            loud = [i for i, v in enumerate(samples) if abs(v) > 1000]
            assert loud and len(samples) > loud[-1] + 1000, "the tone has not ended yet"
            return samples, loud
        samples, loud = eventually(tone_played, 10)
    finally:
        proc.send_signal(signal.SIGTERM)
        status = proc.wait(10)
    assert status == 128 + signal.SIGTERM, status
    tone = samples[loud[0]:loud[-1] + 1]
    flips = sum(1 for a, b in zip(tone, tone[1:]) if (a > 0) != (b > 0))
    # A square wave changes sign twice a cycle; the rate is 48000 unless SDL chose another, and
    # the length tells which: a quarter of a second.
    for rate in (48000, 44100, 22050, 96000):
        seconds = len(tone) / rate
        if 0.2 <= seconds <= 0.3:
            break
    else:
        raise AssertionError("a tone of %d samples fits no rate" % len(tone))
    hz = flips / 2 / seconds
    assert 760 <= hz <= 840, "%.0f Hz" % hz
    print("beep: %.0f Hz for %.0f ms" % (hz, seconds * 1000))

    # No audio device: the beep is silent, nothing is said, the program goes on.
    proc = run_beeping(path, {"SDL_AUDIODRIVER": "no_such_driver"})
    proc.send_signal(signal.SIGTERM)
    _, err = proc.communicate(timeout=10)
    assert proc.returncode == 128 + signal.SIGTERM, proc.returncode
    lines = err.decode().splitlines()
    assert len(lines) == 1 and lines[0].endswith(": interrupted"), lines
    print("no audio device: silent")


if __name__ == "__main__":
    main()
