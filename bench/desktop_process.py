#!/usr/bin/env python3
"""Whole-process figures of the desktop game in its window, the way a player feels them, side by
side with a story-game engine from Debian (the `onscripter` package) starting and showing one
Japanese line, when that is installed. Run under a display, for example
    xvfb-run -a -s "-screen 0 720x1280x24" python3 bench/desktop_process.py BIN [RUNS]
One line per figure; "x peer" is our figure divided by the peer's.

- first frame: start to the first drawn frame written out (--screenshot --frames 1) of the title
  and of the elevator, with Mesa's shader cache warm (a cache folder of our own, filled by one run
  first) and cold (the cache disabled: what a first launch costs); the median of RUNS runs.
- the peer: start to its first line shown (typed at its default speed, and shown at once), then
  exit.
- frames: the cabin drawn every frame as fast as it goes (a capture of N frames after the script
  that reaches a state, less the capture of one frame), on all cores and on two (taskset -c 0,1):
  frames a second and CPU milliseconds a frame, all threads.
- idle cabin: the window left alone in the cabin for a while; CPU cores used.
- peak memory: the largest resident size of the process, title and elevator.
- main thread: the window's own tick and frame times (SHINDO7_FRAME_TIMES) while the cabin plays.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
PEER = shutil.which("onscripter") or ("/usr/games/onscripter" if os.path.exists("/usr/games/onscripter") else None)
LINE = "夜のオフィスビルは静かだ。"


def run(cmd, env=None, cwd=None):
    """Wall seconds, CPU seconds (all threads, children included) and peak resident MiB."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode("utf-8", "replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("%s failed:\n%s" % (" ".join(cmd), err[-2000:]))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, err


class Game:
    def __init__(self, binary, tmp):
        self.binary = binary
        self.tmp = tmp
        self.count = 0

    def cmd(self, *args):
        self.count += 1
        return [self.binary, "--data-dir", os.path.join(self.tmp, "data%d" % self.count)] + list(args)

    def env(self, cold, **extra):
        env = dict(os.environ)
        if cold:
            env["MESA_SHADER_CACHE_DISABLE"] = "true"
        else:
            env["MESA_SHADER_CACHE_DIR"] = os.path.join(self.tmp, "mesa-cache")
        env.update(extra)
        return env


def first_frame(game, scene, cold, runs):
    walls, peaks = [], []
    if not cold:  # fill the cache
        run(game.cmd("--scene", scene, "--screenshot", os.path.join(game.tmp, "x.png")), game.env(False))
    for _ in range(runs):
        wall, _, peak, _ = run(game.cmd("--scene", scene, "--screenshot", os.path.join(game.tmp, "x.png")),
                               game.env(cold))
        walls.append(wall * 1000)
        peaks.append(peak)
    return statistics.median(walls), max(peaks)


def peer_first_line(tmp, runs, instant):
    folder = os.path.join(tmp, "peer-instant" if instant else "peer")
    os.makedirs(folder, exist_ok=True)
    # The same font as ours, copied: the peer reads default.ttf from its game folder.
    shutil.copy(os.path.join(ROOT, "assets", "fonts", "shindo7-gothic.ttf"), os.path.join(folder, "default.ttf"))
    line = ("!s0" if instant else "") + LINE
    with open(os.path.join(folder, "0.txt"), "wb") as f:
        f.write(("*define\ngame\n*start\n%s\nend\n" % line).encode("shift_jis"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    walls = [run([PEER, "-r", folder], env, cwd=folder)[0] * 1000 for _ in range(runs)]
    return statistics.median(walls)


def script_file(tmp, name, text):
    path = os.path.join(tmp, name + ".txt")
    with open(path, "w") as f:
        f.write(text)
    return path


def frames(game, script, n, cores):
    """Frames a second and CPU ms a frame for n frames drawn after the script."""
    prefix = ["taskset", "-c", cores] if cores else []
    shot = os.path.join(game.tmp, "f.png")
    base_w, base_c, _, _ = run(prefix + game.cmd("--script", script, "--screenshot", shot, "--frames", "1"),
                               game.env(False))
    wall, cpu, peak, _ = run(prefix + game.cmd("--script", script, "--screenshot", shot, "--frames", str(n)),
                             game.env(False))
    dw, dc = max(wall - base_w, 1e-6), max(cpu - base_c, 0)
    return (n - 1) / dw, dc * 1000 / (n - 1), peak


def proc_cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle(game, script, settle, seconds, extra_env=None):
    """Cores used by the window left alone after the script, and its frame-time summary."""
    env = game.env(False, **(extra_env or {}))
    proc = subprocess.Popen(game.cmd("--script", script), env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    try:
        time.sleep(settle)
        c0, t0 = proc_cpu(proc.pid), time.perf_counter()
        time.sleep(seconds)
        c1, t1 = proc_cpu(proc.pid), time.perf_counter()
        with open("/proc/%d/status" % proc.pid) as f:
            peak = next(int(l.split()[1]) for l in f if l.startswith("VmHWM")) / 1024
    finally:
        proc.terminate()  # the window closes as by its close button, and prints its times
        try:
            err = proc.communicate(timeout=10)[1].decode("utf-8", "replace")
        except subprocess.TimeoutExpired:
            proc.kill()
            err = proc.communicate()[1].decode("utf-8", "replace")
    return (c1 - c0) / (t1 - t0), peak, err


def ratio(ours, peer):
    return "  (%.2f x peer)" % (ours / peer) if peer else ""


def main():
    binary = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    with tempfile.TemporaryDirectory() as tmp:
        game = Game(binary, tmp)
        peer = peer_instant = None
        if PEER:
            peer = peer_first_line(tmp, runs, False)
            peer_instant = peer_first_line(tmp, runs, True)
            print("peer first line (typed at its default speed): %.0f ms" % peer)
            print("peer first line (shown at once):              %.0f ms" % peer_instant)
        else:
            print("(no onscripter: the peer's figures are skipped; apt-get install onscripter)")
        peaks = {}
        for scene, label in (("title", "title"), ("ZN_Novel", "elevator")):
            for cold in (False, True):
                ms, peak = first_frame(game, scene, cold, runs)
                peaks[label] = max(peaks.get(label, 0), peak)
                print("first frame %-8s %-4s: %5.0f ms%s%s" %
                      (label, "cold" if cold else "warm", ms, ratio(ms, peer),
                       ("  %.2f x peer shown at once" % (ms / peer_instant)) if peer_instant else ""))

        after_quake = os.path.join(FIXTURES, "elevator", "after_quake.txt")
        prologue = script_file(tmp, "prologue", "scene ZN_Novel\nframes 120\n")
        # Walking: the arrow held after the quake; the camera moves every frame.
        with open(after_quake) as f:
            walk = script_file(tmp, "walk", f.read() + "\nkey up down\nframes 2\n")
        states = (("prologue (text over the cabin)", prologue), ("cabin after the quake", after_quake),
                  ("cabin, walking forward", walk))
        for label, script in states:
            for cores in (None, "0,1"):
                try:
                    fps, cpu_ms, peak = frames(game, script, 121, cores)
                except RuntimeError as e:
                    print("frames %s: could not be measured (%s)" % (label, str(e).splitlines()[0]))
                    break
                peaks["elevator"] = max(peaks["elevator"], peak)
                print("frames %-31s %-9s: %5.1f fps, %5.1f ms CPU a frame" %
                      (label, "2 cores" if cores else "all cores", fps, cpu_ms))

        cores, peak, err = idle(game, after_quake, 4, 10, {"SHINDO7_FRAME_TIMES": "1"})
        peaks["elevator"] = max(peaks["elevator"], peak)
        print("idle cabin: %.3f cores" % cores)
        for line in err.splitlines():
            if line.startswith("frame-times"):
                print("idle cabin main thread " + line[len("frame-times "):])
        cores, peak, err = idle(game, prologue, 3, 10, {"SHINDO7_FRAME_TIMES": "1"})
        print("prologue playing: %.3f cores" % cores)
        for line in err.splitlines():
            if line.startswith("frame-times"):
                print("prologue main thread " + line[len("frame-times "):])
        for label in ("title", "elevator"):
            print("peak memory %-8s: %.1f MiB" % (label, peaks[label]))


if __name__ == "__main__":
    main()
