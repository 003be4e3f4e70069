#!/usr/bin/env python3
"""The terminal program's bytes, frames and CPU, beside the window's CPU way.

    measure_terminal.py BUILD_DIR [SECONDS]

Each run of vorlanmere-term is under a pseudo-terminal of 80 x 25 cells
of 8 x 16 pixels that answers the device attributes like a VT220 and
whose output is read as fast as it comes (a terminal that keeps up);
sixels are asked for with --mode.

1. The whole default advert (the key at 8 s, as the recorder's default)
   in each mode, with no line limit, at 115 200 and at 33 600 bps: the
   bytes sent and the frames shown of the frames made, as the program
   says them at the end. These runs go side by side.
2. The CPU time (user + system, /proc) of the program over SECONDS (20)
   of banner in each mode, one after another, and in the same run the
   window program's CPU way (vorlanmere --present=cpu under a fresh Xvfb,
   with the X server's time beside it; bench/window/measure_window.py).
   The ratio is the terminal mode's CPU to the window's own.
"""
import fcntl
import os
import re
import signal
import struct
import subprocess
import sys
import termios
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
import measure_window  # noqa: E402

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
            if not answered and b"\x1b[c" in chunk:
                os.write(self.master, ANSWERS)
                answered = True

    def type(self, data):
        os.write(self.master, data)

    def finish(self, timeout=60):
        err = self.p.communicate(timeout=timeout)[1].decode()
        os.close(self.master)
        return err


def whole_advert(program, mode, bps, out):
    run = terminal_run(program, ["--mode", mode, "--bps", str(bps)])
    time.sleep(8)
    run.type(b"a")
    summary = run.finish()
    m = re.search(r"sent ([\d ]+) bytes; ([\d ]+) of ([\d ]+) frames shown", summary)
    if not m:
        sys.exit(f"measure_terminal: no summary from --mode {mode} --bps {bps}: {summary!r}")
    out[(mode, bps)] = tuple(int(g.replace(" ", "")) for g in m.groups())


def banner_cpu(program, mode, seconds):
    run = terminal_run(program, ["--mode", mode])
    time.sleep(3.5)   # the reveal is over
    (own,), took = measure_window.measure([run.p.pid], seconds)
    run.p.send_signal(signal.SIGTERM)
    run.finish()
    return own, took


def main():
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    program = os.path.join(build, "src/programs/terminal/vorlanmere-term")

    print("1. The whole default advert (key at 8 s), 80 x 25 cells:")
    results, threads = {}, []
    for mode in MODES:
        for bps in SPEEDS:
            t = threading.Thread(target=whole_advert, args=(program, mode, bps, results))
            t.start()
            threads.append(t)
    for t in threads:
        t.join()
    print(f"  {'mode':10} {'line':>12} {'bytes sent':>12} {'frames shown of made':>22}")
    for mode in MODES:
        for bps in SPEEDS:
            sent, shown, made = results[(mode, bps)]
            line = f"{bps} bps" if bps else "no limit"
            print(f"  {mode:10} {line:>12} {sent:>12,} {shown:>10,} of {made:<8,} ({100 * shown / made:.0f} %)")

    print(f"\n2. CPU over {seconds:g} s of banner:")
    window = measure_window.attempt(measure_window.run_window, build, "cpu", seconds)
    print(f"  window --present=cpu: {window['own']:.2f} s (X server {window['server']:.2f} s)")
    for mode in MODES:
        own, took = banner_cpu(program, mode, seconds)
        print(f"  term --mode {mode:9}: {own:.2f} s over {took:.1f} s = {100 * own / took:.1f} % of a core, "
              f"{own / window['own']:.2f} x the window's CPU way")


if __name__ == "__main__":
    main()
