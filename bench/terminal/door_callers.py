#!/usr/bin/python3
"""Many callers at once, each on a door of its own, over telnet on 127.0.0.1.

    door_callers.py PROGRAM [CALLERS [BPS [KEY_AT]]]

A board of the tests' own (tests/programs/terminal/door_board.py) takes
CALLERS (200; at most 400) telnet connections on 127.0.0.1, negotiates each
as boards do and starts PROGRAM as the door of each with a DOOR32.SYS of
BPS (33600) and the connected socket inherited. Each caller is a scripted
telnet client with an ANSI terminal (code page 437, 80 x 25) that presses
Enter (CR NUL) KEY_AT (6) seconds after its door started, and is read by
python3-pyte at the end. All in one process, one select loop: the doors
run side by side, as on a board's nodes.

The baseline, in the same run and first: one caller alone. Measured for
each door: its CPU time (user + system, from wait4) and its peak resident
memory (VmHWM of /proc/PID/status, read while it runs: the high-water mark
of the program's own memory since its exec, where wait4's ru_maxrss would
count the forked copy of this script too); the ratio of CPU per caller among CALLERS to the lone
caller's says what running side by side costs. Every caller's screen at the
end must show the notice whole, as the door draws it (the notice rows of
the lone caller's screen). The run is bounded: every door is killed after
KEY_AT + 60 seconds.
"""
import os
import select
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "programs", "terminal"))
from door_board import Board  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from runs import high_water  # noqa: E402

import pyte  # noqa: E402

LARGEST = 400



def notice_rows(data):
    screen = pyte.Screen(80, 25)
    pyte.Stream(screen).feed(bytes(data).decode("cp437"))
    return [r.rstrip() for r in screen.display[:5]]


def run(program, callers, bps, key_at):
    folder = tempfile.mkdtemp(prefix="vorlanmere-callers-")
    nodes = []
    for i in range(callers):
        b = Board(tempfile.mkdtemp(dir=folder), speed=bps)
        b.start(program)
        b.started = time.monotonic()
        b.pressed = False
        b.usage = None
        b.peak = 0
        nodes.append(b)
    until = time.monotonic() + key_at + 60
    running = list(nodes)
    sampled = 0
    while running and time.monotonic() < until:
        if time.monotonic() - sampled > 0.25:
            sampled = time.monotonic()
            for b in running:
                b.peak = max(b.peak, high_water(b.door.pid) or 0)
        socks = {b.caller.sock: b for b in running if not b.caller.closed}
        ready, _, _ = select.select(list(socks), [], [], 0.05)
        for s in ready:
            socks[s].caller.pump(0)
        now = time.monotonic()
        for b in running:
            if not b.pressed and now - b.started >= key_at:
                b.caller.send(b"\r\0")
                b.pressed = True
        for b in list(running):
            b.peak = max(b.peak, high_water(b.door.pid) or 0)
            pid, status, usage = os.wait4(b.door.pid, os.WNOHANG)
            if pid:
                b.usage, b.status = usage, os.waitstatus_to_exitcode(status)
                b.door.returncode = b.status
                b.caller.pump(0.05)
                running.remove(b)
    for b in running:
        b.door.kill()
        _, status, b.usage = os.wait4(b.door.pid, 0)
        b.status = None
    return nodes


def summary(nodes):
    cpu = [b.usage.ru_utime + b.usage.ru_stime for b in nodes]
    rss = [b.peak for b in nodes]
    return cpu, rss


def main():
    program = os.path.abspath(sys.argv[1])
    callers = min(int(sys.argv[2]) if len(sys.argv) > 2 else 200, LARGEST)
    bps = int(sys.argv[3]) if len(sys.argv) > 3 else 33600
    key_at = float(sys.argv[4]) if len(sys.argv) > 4 else 6

    alone = run(program, 1, bps, key_at)
    expected = notice_rows(alone[0].caller.data)
    base_cpu, base_rss = summary(alone)
    started = time.monotonic()
    nodes = run(program, callers, bps, key_at)
    wall = time.monotonic() - started
    cpu, rss = summary(nodes)
    whole = sum(1 for b in nodes if b.status == 0 and notice_rows(b.caller.data) == expected)
    print("notice (lone caller's screen):", " | ".join(r for r in expected if r))
    print("one caller alone: CPU %.3f s, peak memory %.1f MiB" % (base_cpu[0], base_rss[0]))
    print("%d callers at %d bps, Enter at %.0f s: wall %.1f s" % (callers, bps, key_at, wall))
    print("  CPU per caller: mean %.3f s, max %.3f s (%.2f x the lone caller's); all doors %.1f s of CPU"
          % (statistics.mean(cpu), max(cpu), statistics.mean(cpu) / base_cpu[0], sum(cpu)))
    print("  peak memory per process: mean %.1f MiB, max %.1f MiB (%.2f x the lone caller's)"
          % (statistics.mean(rss), max(rss), max(rss) / base_rss[0]))
    print("  notice whole on %d of %d callers' screens; statuses %s"
          % (whole, callers, sorted({b.status for b in nodes}, key=str)))
    for b in alone + nodes:
        b.close()
    return 0 if whole == callers else 1


if __name__ == "__main__":
    sys.exit(main())
