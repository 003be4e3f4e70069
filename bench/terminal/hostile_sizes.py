#!/usr/bin/python3
"""The terminal program's peak memory for each size a terminal may claim, against 80 x 25.

    hostile_sizes.py PROGRAM

Each run is under a pseudo-terminal of the test's own (tests/programs/terminal/
door_test.py's pty_program) for 3 s, then a key: the baseline, 80 x 25 in
24-bit colour, and in the same run the pty's size, a size answer, a resize
mid-run, a telnet caller's window (NAWS) and in sixel mode a cell-size
answer, each of 65535, and pty sizes of 2000 and 8000 square. The peak is
VmHWM of /proc/PID/status, sampled while the program runs (its own memory
since its exec); each run is held to 4 GiB of address space, so that a
program that believes the size fails instead of taking the machine's
memory. The runs go one after another.
"""
import os
import signal
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "programs", "terminal"))
import door_test  # noqa: E402
from door_board import Board  # noqa: E402
sys.path.insert(0, os.path.join(here, "..", "common"))
from runs import high_water  # noqa: E402

BIG = b"\x1b[8;65535;65535t"
CASES = [
    ("80 x 25 (the baseline)", ["--mode", "truecolor"], (80, 25), b"", None),
    ("a pty of 2000 x 2000", ["--mode", "truecolor"], (2000, 2000), b"", None),
    ("a pty of 8000 x 8000", ["--mode", "truecolor"], (8000, 8000), b"", None),
    ("a pty of 65535 x 65535", ["--mode", "truecolor"], (65535, 65535), b"", None),
    ("a size answer of 65535 x 65535", ["--mode", "256"], (80, 25), BIG + b"\x1b[?62;22c", None),
    ("a resize to 65535 x 65535 mid-run", ["--mode", "truecolor"], (80, 25), b"", (65535, 65535)),
    ("sixel, 80 x 25 cells of 8 x 16", ["--mode", "sixel"], (80, 25), b"\x1b[6;16;8t\x1b[8;25;80t\x1b[?62;4c", None),
    ("sixel, a cell-size answer of 65535", ["--mode", "sixel"], (80, 25),
     b"\x1b[6;65535;65535t\x1b[8;25;80t\x1b[?62;4c", None),
]



def watch(process, seconds, peak=0.0):
    until = time.monotonic() + seconds
    while time.monotonic() < until and process.poll() is None:
        peak = max(peak, high_water(process.pid) or 0)
        time.sleep(0.02)
    return peak


def pty_case(arguments, size, answers, resize):
    p = door_test.pty_program(arguments, *size, answers=answers)
    peak = watch(p.process, 3)
    if resize:
        p.resize(*resize)
        p.process.send_signal(signal.SIGWINCH)
        peak = watch(p.process, 1, peak)
    if p.process.poll() is None:
        p.type(b"a")
    peak = watch(p.process, 15, peak)
    return p.wait(1), peak


def telnet_case():
    b = Board(tempfile.mkdtemp(), terminal_type="xterm-256color", size=(65535, 65535), speed=0)
    b.start(door_test.PROGRAM, preexec_fn=door_test.limit_memory)
    peak = 0.0
    until = time.monotonic() + 3
    while time.monotonic() < until and b.door.poll() is None:
        b.caller.pump(0.02)
        peak = max(peak, high_water(b.door.pid) or 0)
    b.caller.send(b"\r")
    until = time.monotonic() + 15
    while time.monotonic() < until and b.door.poll() is None:
        b.caller.pump(0.02)
        peak = max(peak, high_water(b.door.pid) or 0)
    status = b.door.poll()
    b.close()
    return status, peak


def main():
    door_test.PROGRAM = os.path.abspath(sys.argv[1])
    door_test.MEMORY_LIMIT = 4 << 30
    results = [(name, *pty_case(*case)) for name, *case in CASES]
    results.append(("a telnet window (NAWS) of 65535 x 65535", *telnet_case()))
    base = results[0][2]
    for name, status, peak in results:
        print("%-42s status %5s  peak %7.1f MiB  %5.2f x 80 x 25's" % (name, status, peak, peak / base))


if __name__ == "__main__":
    main()
