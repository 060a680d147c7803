#!/usr/bin/env python3
"""Whole-process figures of the desktop game: cold start to the first drawn frame, and peak
memory. Run under a display (for example `xvfb-run -a python3 bench/desktop_process.py BIN`).

It starts the game with --screenshot FILE --frames 1 (boot, load the scene, draw one frame,
read it back, exit) five times and prints the best and median wall time and the peak resident
memory of the child.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    binary = sys.argv[1]
    scene = sys.argv[2] if len(sys.argv) > 2 else "cabin_smoke"
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "assets")
    times = []
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(5):
            start = time.perf_counter()
            subprocess.run([binary, "--assets", assets, "--data-dir", os.path.join(tmp, "data"), "--scene", scene,
                            "--screenshot",
                            os.path.join(tmp, "shot.png"), "--frames", "1"],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times.append((time.perf_counter() - start) * 1000)
    peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    print(f"first frame: best {min(times):.0f} ms, median {statistics.median(times):.0f} ms")
    print(f"peak memory: {peak_kb / 1024:.1f} MB")


if __name__ == "__main__":
    main()
