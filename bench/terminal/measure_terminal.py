#!/usr/bin/env python3
"""The terminal program's bytes, frames and CPU, its CPU against a floor
of the same work.

    measure_terminal.py BUILD_DIR [SECONDS] [RUNS]

Each run of vorlanmere-term is under a pseudo-terminal of 80 x 25 cells
of 8 x 16 pixels that answers the device attributes like a VT220 and
whose output is read as fast as it comes (a terminal that keeps up);
sixels are asked for with --mode.

1. The whole default advert (the key at 8 s, as the recorder's default)
   in each mode, with no line limit, at 115 200 and at 33 600 bps: the
   bytes sent and the frames shown of the frames made, as the program
   says them at the end. These runs go side by side.
2. The CPU time of the program over SECONDS (20) of banner in each mode
   (nanoseconds on a CPU of all its threads, bench/common/runs.py), its
   output in that span recorded as it came; then, under a fresh
   pseudo-terminal, that recording replayed by terminal_replay (replay.cpp: the
   same bytes in the same pieces at the same times, nothing worked out:
   the least a program can do to send them), and its CPU. RUNS rounds
   (3), the modes in turn, the order reversed every other round; the
   medians with their min and max, and the ratio taken run by run: what
   working the frames out costs over sending them.
"""
import fcntl
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import runs  # noqa: E402

MODES = ["sixel", "truecolor", "256", "16", "cp437"]
SPEEDS = [0, 115200, 33600]
ANSWERS = b"\x1b[6;16;8t\x1b[8;25;80t\x1b[?62;22c"   # cells of 8 x 16 pixels


class terminal_run:
    def __init__(self, program, args):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        self.p = subprocess.Popen([program, *args], stdin=slave, stdout=slave, stderr=subprocess.PIPE, env=env,
                                  start_new_session=True)
        os.close(slave)
        self.master, self.bytes = master, 0
        self.pieces, self.recording = None, None   # [(ns since the recording's start, bytes)]
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        answered = False
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.bytes += len(chunk)
            if self.pieces is not None:
                self.pieces.append((time.monotonic_ns() - self.recording, chunk))
            if not answered and b"\x1b[c" in chunk:
                os.write(self.master, ANSWERS)
                answered = True

    def type(self, data):
        os.write(self.master, data)

    def record(self):
        """What comes from now on is kept, with its time."""
        self.recording, self.pieces = time.monotonic_ns(), []

    def finish(self, timeout=60, status=0):
        """Standard error, once the program has ended with `status`."""
        err = self.p.communicate(timeout=timeout)[1].decode()
        self.reader.join(5)
        os.close(self.master)
        if self.p.returncode != status:
            sys.exit(f"measure_terminal: {self.p.args} ended with status {self.p.returncode}, not {status}: {err!r}")
        return err


def whole_advert(program, mode, bps, out):
    run = terminal_run(program, ["--mode", mode, "--bps", str(bps)])
    time.sleep(8)
    run.type(b"a")
    summary = run.finish(status=0)
    m = re.search(r"sent ([\d ]+) bytes; ([\d ]+) of ([\d ]+) frames shown", summary)
    if not m:
        sys.exit(f"measure_terminal: no summary from --mode {mode} --bps {bps}: {summary!r}")
    out[(mode, bps)] = tuple(int(g.replace(" ", "")) for g in m.groups())


def banner_cpu(program, mode, seconds):
    """CPU seconds of the program over `seconds` of banner, the wall
    seconds they took, and what it sent meanwhile as replay's pieces."""
    run = terminal_run(program, ["--mode", mode])
    time.sleep(3.5)   # the reveal is over
    run.record()
    (own,), took = runs.measure([run.p.pid], seconds)
    pieces = list(run.pieces)
    run.p.send_signal(signal.SIGTERM)
    run.finish(status=128 + signal.SIGTERM)
    return own, took, pieces


def replay_cpu(replay, pieces, seconds, work):
    """CPU seconds of `replay` sending `pieces` under a fresh pseudo-terminal."""
    path = os.path.join(work, "recording")
    lead = 200_000_000   # ns: the meter runs before the first piece is due
    with open(path, "wb") as f:
        for due, chunk in pieces:
            f.write(struct.pack("<QI", due + lead, len(chunk)) + chunk)
    run = terminal_run(replay, [path])
    (own,), took = runs.measure([run.p.pid], seconds + lead / 1e9 + 0.3)
    run.finish(status=0)
    return own, took


def main():
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    program = os.path.join(build, "src/programs/terminal/vorlanmere-term")
    replay = os.path.join(build, "bench/terminal/terminal_replay")

    print("1. The whole default advert (key at 8 s), 80 x 25 cells:")
    results, threads = {}, []
    for mode in MODES:
        for bps in SPEEDS:
            t = threading.Thread(target=whole_advert, args=(program, mode, bps, results))
            t.start()
            threads.append(t)
    for t in threads:
        t.join()
    if len(results) != len(MODES) * len(SPEEDS):
        sys.exit("measure_terminal: a run of the whole advert failed")
    print(f"  {'mode':10} {'line':>12} {'bytes sent':>12} {'frames shown of made':>22}")
    for mode in MODES:
        for bps in SPEEDS:
            sent, shown, made = results[(mode, bps)]
            line = f"{bps} bps" if bps else "no limit"
            print(f"  {mode:10} {line:>12} {sent:>12,} {shown:>10,} of {made:<8,} ({100 * shown / made:.0f} %)")

    print(f"\n2. CPU over {seconds:g} s of banner, {rounds} rounds, against its own output replayed:", flush=True)
    work = tempfile.mkdtemp()
    try:
        def pair(mode):
            own, took, pieces = banner_cpu(program, mode, seconds)
            floor, _ = replay_cpu(replay, pieces, seconds, work)
            return own, took, floor, sum(len(c) for _, c in pieces)
        measured = runs.alternate(range(rounds), {mode: (lambda m=mode: pair(m)) for mode in MODES})
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for mode, rs in measured.items():
        own, floor = [r[0] for r in rs], [r[2] for r in rs]
        core = [100 * r[0] / r[1] for r in rs]
        sent = [r[3] for r in rs]
        print(f"  term --mode {mode}: {runs.describe(own, unit=' s')}, {runs.describe(core, '{:.1f}', ' %')} of a core;"
              f" {runs.describe(sent, '{:,.0f}', ' bytes')} sent")
        print(f"    replay of its output: {runs.describe(floor, unit=' s')};"
              f" ratio run by run {runs.describe(runs.ratios(own, floor), '{:.2f}')}", flush=True)


if __name__ == "__main__":
    main()
