#!/usr/bin/python3
"""What a board's caller gets from vorlanmere-term at each line speed.

    caller_table.py BUILD_DIR [RUNS] [--modes cp437,256,...] [--speeds 2400,...] [--key SECONDS]

Each run is the program under a pseudo-terminal of 80 x 25 cells, its
screen decoded by pyte (tests/programs/terminal/caller.py), a key at 8 s.
The reference of a mode is its unpaced run in the same build: its screen
just before the key, the cells that still move then (banner, eyes), and
its screen after the end (the notice). For each mode and line:
  frames   the frames shown of the frames made (the program's own count)
  whole    when the caller's screen first shows the reference's still
           cells whole (and keeps them up to the key), in seconds
  run      the run's time, start to exit, against the unpaced run's
  bytes    bytes the caller received
  notice   whether the caller's last screen is the reference's
  cpu      the program's CPU, summed over its threads (schedstat, ns)
RUNS runs of each (default 3), shown as min / median / max; runs go six
at a time.
"""
import os
import statistics
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "programs", "terminal"))
import caller  # noqa: E402


def spread(values, fmt):
    values = [v for v in values if v is not None]
    if not values:
        return "never"
    values.sort()
    return f"{fmt(values[0])} / {fmt(statistics.median(values))} / {fmt(values[-1])}"


def main():
    args = sys.argv[1:]
    build = args.pop(0)
    modes, speeds, key_at, runs = ["cp437", "256", "truecolor", "sixel"], [2400, 9600, 33600], 8.0, 3
    while args:
        a = args.pop(0)
        if a == "--modes":
            modes = args.pop(0).split(",")
        elif a == "--speeds":
            speeds = [int(s) for s in args.pop(0).split(",")]
        elif a == "--key":
            key_at = float(args.pop(0))
        else:
            runs = int(a)
    program = os.path.join(build, "src/programs/terminal/vorlanmere-term")
    if not os.path.exists(program):   # a build from before the rooms
        program = os.path.join(build, "src/hosts/terminal/vorlanmere-term")
    slots = threading.Semaphore(6)
    results = {}

    def one(mode, bps, n):
        with slots:
            results[(mode, bps, n)] = caller.call(program, mode, bps, key_at, timeout=180)

    jobs = [(m, 0, n) for m in modes for n in range(runs)] + [(m, s, n) for m in modes for s in speeds
                                                              for n in range(runs)]
    threads = [threading.Thread(target=one, args=j) for j in jobs]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    print(f"{build}: {runs} runs each, key at {key_at:g} s; min / median / max")
    print(f"{'mode':10} {'line':>9} {'frames shown':>22} {'whole at s':>20} {'run s':>20} {'bytes':>26} "
          f"{'notice':>7} {'cpu ms':>18}")
    for mode in modes:
        utf8 = caller.is_utf8(mode)
        refs = [caller.reference(results[(mode, 0, n)], utf8, key_at) for n in range(runs)] \
            if mode != "sixel" else []
        for bps in [0, *speeds]:
            rs = [results[(mode, bps, n)] for n in range(runs)]
            if refs:
                wholes = [caller.time_to_whole(r, refs[0], utf8, key_at - 0.1) for r in rs]
                notices = sum(1 for r in rs if r.screens([r.ended + 1], utf8)[0][1] == refs[0].notice)
            else:
                wholes, notices = [None], None
            line = f"{bps}" if bps else "no limit"
            print(f"{mode:10} {line:>9} {spread([r.frames_shown for r in rs], str):>22} "
                  f"{spread(wholes, lambda v: f'{v:.1f}'):>20} {spread([r.ended for r in rs], lambda v: f'{v:.2f}'):>20} "
                  f"{spread([r.bytes for r in rs], lambda v: f'{int(v):,}'):>26} "
                  f"{'-' if notices is None else f'{notices}/{runs}':>7} "
                  f"{spread([sum(r.cpu_ns.values()) / 1e6 for r in rs], lambda v: f'{v:.0f}'):>18}")
        if refs:
            print(f"{'':10} reveal ends at {refs[0].reveal_end:.1f} s (unpaced); "
                  f"moving cells {len(refs[0].moving)}")


if __name__ == "__main__":
    main()
