#!/usr/bin/env python3
"""Start to first presented frame of the window program.

    first_frame.py BUILD_DIR [RUNS] [-- VORLANMERE_ARGS...]

Each run starts a fresh Xvfb (-displayfd), then the window program, and
takes the time from just before the program's start to the present of its
first picture (the DOS screen: the presentation record's "# first" line,
on the same monotonic clock). Prints every run and their median, min and
max. The display is measure_window.py's.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

import measure_window
from measure_window import runs


def one(program, args):
    work = tempfile.mkdtemp()
    record = os.path.join(work, "record")
    with measure_window.display() as x:
        env = dict(os.environ, DISPLAY=x.name, VORLANMERE_PRESENTATION_RECORD=record)
        started = time.monotonic_ns()
        vm = subprocess.Popen([program] + args, env=env, stdout=subprocess.DEVNULL)
        end = time.monotonic() + 20
        first = None
        while first is None and time.monotonic() < end:
            try:
                with open(record) as f:
                    first = next((l for l in f.read().splitlines() if l.startswith("# first")), None)
            except FileNotFoundError:
                pass
            time.sleep(0.002)
        vm.terminate()
        status = vm.wait(10)
    if status != 128 + signal.SIGTERM:
        sys.exit(f"first_frame: {program} ended with status {status}, not {128 + signal.SIGTERM} for SIGTERM")
    if first is None:
        return None
    return (int(first.split()[2]) - started) / 1e6


def timed(program, args):
    """One run, made again (and said) when the program never presented:
    its display failed it on a shared machine."""
    for _ in range(3):
        t = one(program, args)
        if t is not None:
            return t
        print("(run again: no first present)", flush=True)
    sys.exit("first_frame: no first present in three tries")


def main():
    build = sys.argv[1]
    rest = sys.argv[2:]
    count = int(rest.pop(0)) if rest and rest[0] != "--" else 7
    if rest and rest[0] == "--":
        rest = rest[1:]
    program = os.path.join(build, "src/programs/window/vorlanmere")
    times = [timed(program, rest) for _ in range(count)]
    print(f"start to first presented frame ({' '.join(rest) or 'default way'}): {runs.describe(times, '{:.0f}', ' ms')};"
          " runs: " + " ".join(f"{t:.0f}" for t in times) + " ms")


if __name__ == "__main__":
    main()
