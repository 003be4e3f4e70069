#!/usr/bin/env python3
"""What the benchmark scripts share: CPU time in nanoseconds, programs run
in turn, and min / median / max of the runs.

CPU time is read per thread from /proc/PID/task/TID/schedstat (its first
field: nanoseconds on a CPU). /proc/PID/stat counts in clock ticks of
10 ms, and a program that sleeps between frames is sampled by the tick
unevenly: over a span in which it uses a fraction of a second, such a
count swings by tens of per cent from run to run. A thread that ends
takes its schedstat with it, so a meter reads every thread a few times a
second and keeps what it last saw of one that is gone.

As a program for shell scripts:
    runs.py cpu SECONDS PID...   CPU seconds of each PID (all its threads) over SECONDS
    runs.py spread [FORMAT]      min / median / max of the numbers on standard input
"""
import os
import statistics
import subprocess
import sys
import threading
import time


def _task_ns(pid):
    """{tid: CPU ns} of the threads of `pid` (empty when it is gone)."""
    found = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return found
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                found[int(tid)] = int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass   # ended meanwhile
    return found


def cpu_ns(pid):
    """CPU nanoseconds of the threads `pid` has now."""
    return sum(_task_ns(pid).values())


def high_water(pid):
    """The process's peak resident memory (VmHWM) in MiB; None once it has gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def descendants(root):
    """`root` and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


class cpu_meter:
    """The CPU time of a few programs (each with the processes below it,
    when `tree`) from start() to stop(), read every `every` seconds: a
    thread seen at the start counts from there, one that starts later
    from nothing, and one that ends with what was last read of it."""

    def __init__(self, pids, tree=False, every=0.2):
        self.pids, self.tree, self.every = list(pids), tree, every
        self.first, self.last = [{} for _ in self.pids], [{} for _ in self.pids]
        self._stop = threading.Event()
        self._thread = None

    def _read(self, started):
        for i, pid in enumerate(self.pids):
            for p in descendants(pid) if self.tree else [pid]:
                for tid, ns in _task_ns(p).items():
                    self.first[i].setdefault(tid, ns if started else 0)
                    self.last[i][tid] = ns

    def start(self):
        self._read(True)
        self.t0 = time.monotonic()

        def loop():
            while not self._stop.wait(self.every):
                self._read(False)
        self._thread = threading.Thread(target=loop, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        """[CPU seconds of each program], wall seconds since start()."""
        self._stop.set()
        self._thread.join()
        self._read(False)
        took = time.monotonic() - self.t0
        return [sum(last[t] - first[t] for t in last) / 1e9 for first, last in zip(self.first, self.last)], took


def measure(pids, seconds, tree=False):
    """CPU seconds of each of `pids` over `seconds` of wall time, and the time taken."""
    meter = cpu_meter(pids, tree).start()
    time.sleep(seconds)
    return meter.stop()


def alternate(rounds, programs):
    """Runs each of `programs` ({name: callable}) once a round for
    `rounds` rounds, in turn, the order reversed every other round so
    that none always runs first or last; {name: [results in round order]}.
    Negative rounds warm up and are not kept: alternate(range(-1, 5), ...)."""
    results = {name: [] for name in programs}
    names = list(programs)
    for i, r in enumerate(rounds):
        for name in (names if i % 2 == 0 else names[::-1]):
            value = programs[name]()
            if r >= 0:
                results[name].append(value)
    return results


def spread(values):
    """(min, median, max)."""
    return min(values), statistics.median(values), max(values)


def describe(values, fmt="{:.3f}", unit=""):
    """'median (min to max, N runs)' of `values`."""
    lo, mid, hi = spread(values)
    f = lambda v: fmt.format(v) + unit  # noqa: E731
    return f"{f(mid)} (min {f(lo)}, max {f(hi)}; {len(values)} runs)"


def ratios(over, under):
    """Round by round ratios of two equal lists of runs."""
    return [a / b for a, b in zip(over, under)]


def checked(command, **kwargs):
    """subprocess.run of `command` that ends the benchmark, with the
    program's words, when it fails: a failed run measures nothing."""
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    r = subprocess.run(command, **kwargs)
    if r.returncode != 0:
        err = r.stderr.decode(errors="replace") if isinstance(r.stderr, bytes) else (r.stderr or "")
        sys.exit(f"{os.path.basename(command[0])} failed (status {r.returncode}): {err.strip()[-2000:]}")
    return r


def main(argv):
    if len(argv) >= 3 and argv[0] == "cpu":
        own, _ = measure([int(p) for p in argv[2:]], float(argv[1]))
        print(" ".join(f"{c:.4f}" for c in own))
    elif argv and argv[0] == "spread":
        values = [float(w) for w in sys.stdin.read().split()]
        if not values:
            sys.exit("runs.py spread: no numbers")
        fmt = argv[1] if len(argv) > 1 else "{:.3f}"
        print(" ".join(fmt.format(v) for v in spread(values)))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
