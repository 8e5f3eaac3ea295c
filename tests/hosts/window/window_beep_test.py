"""The beep: an 800 Hz tone of a quarter second through SDL audio, here SDL's disk driver (a raw
file of the samples played) so that no sound card is needed; and with no audio device at all,
silence and not a word on standard error, and where an audio driver starts but no device opens
(ALSA without a sound card), no audio thread of SDL's stays. No X server either: SDL's offscreen
video driver. Under an X server, the audio device is opened at the first beep, not before the
first picture."""
import array
import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import xsession  # noqa: E402
from xsession import Trace, WindowRun, Xvfb, eventually  # noqa: E402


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
        proc.trace = trace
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


def audio_opened_at_first_beep(path):
    """SDL's disk driver creates its file when the device opens: not at start, at the first beep
    (F7 in key_echo)."""
    out = os.path.join(tempfile.mkdtemp(prefix="vx-window-"), "beep.raw")
    with Xvfb() as x, WindowRun(x, "key_echo", path=path,
                                env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out}) as run:
        run.wait_shown(mode=0, timeout=30)
        run.key("a")
        eventually(lambda: assert_key(run), 30)
        assert not os.path.exists(out), "the audio device was opened before any beep"
        run.key("F7")
        eventually(lambda: assert_exists(out), 30)
        run.key("F9")
        status, _, err = run.close_kept()
        assert (status, err) == (0, ""), (status, err)
    print("audio device opened at the first beep")


def assert_key(run):
    assert any(kind == "key" for _, kind, _ in run.trace.lines()), "no key yet"


def assert_beeped(trace):
    assert any(kind == "beep" for _, kind, _ in trace.lines()), "no beep yet"


def assert_no_audio_thread(pid):
    tasks = "/proc/%d/task" % pid
    names = []
    for task in os.listdir(tasks):
        try:
            with open(os.path.join(tasks, task, "comm")) as f:
                names.append(f.read().strip())
        except OSError:
            pass  # the thread ended meanwhile
    assert not [n for n in names if n.startswith("SDLHotplug") or n.startswith("SDLAudio")], names


def assert_exists(path):
    assert os.path.exists(path), "no audio device opened"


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

    # ALSA starts without a sound card, and then opens no device: the beep closes the audio
    # subsystem again, so its device watch (a thread that wakes ten times a second) does not
    # stay. Where a device opens, the watch goes when the tone is over and the device closes.
    proc = run_beeping(path, {"SDL_AUDIODRIVER": "alsa"})
    try:
        eventually(lambda: assert_beeped(proc.trace), 10)
        eventually(lambda: assert_no_audio_thread(proc.pid), 5)
    finally:
        proc.send_signal(signal.SIGTERM)
        proc.communicate(timeout=10)
    print("the beep leaves no audio thread behind")

    if all(shutil.which(t) for t in ("Xvfb", "xdotool")):
        audio_opened_at_first_beep(path)


if __name__ == "__main__":
    main()
