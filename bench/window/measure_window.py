#!/usr/bin/env python3
"""The window program's cost, side by side with minimal SDL2 programs.

    measure_window.py [--wayland] BUILD_DIR [SECONDS] [RUNS]

Each program runs under a fresh virtual X display (Xvfb -displayfd) of its
own, or with --wayland under a fresh Wayland compositor (weston's headless
backend drawing with pixman, as a compositor without a GPU does; no X),
RUNS times (3) in turn, the order reversed every other round, so that the
runs of all of them share the machine's load alike. Over SECONDS (40) of
banner it measures the CPU time of the program and of the display server
(nanoseconds on a CPU of every thread, bench/common/runs.py: these
programs use a fraction of a second in that time, which the kernel's
10 ms ticks count too coarsely and too unevenly):

    vorlanmere --present=cpu   the window surface, changed rows only
    vorlanmere --present=gpu   the renderer and a streaming texture
    window_surface             the least a program can do the CPU way
    window_surface --eyes      the same, with the advert's eye colours too
    stream_texture             the least a program can do the GPU way

and for the window program also the rate over the banner and whether every
frame was presented once (its presentation record), the time from start to
the first presented frame (the DOS screen) and the peak memory (VmHWM).
The ratio to window_surface is the CPU way's goal: at most 1.2. That
program changes only the banner's band; the advert also rotates the eye
colours every 8th frame, which changes rows all down the picture, and the
ratio to window_surface --eyes is the one that does the same work: the
goal. Each figure is the median of the runs with their min and max; a
ratio is taken run by run, the two programs measured in the same round.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import runs  # noqa: E402

VGA_HZ = 25175000.0 / 359200.0


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def record_lines(path):
    try:
        with open(path) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def frame_lines(path):
    return [l.split() for l in record_lines(path) if l and not l.startswith("#")]


def last_frame(path):
    frames = frame_lines(path)
    return int(frames[-1][0]) if frames else -1


class invalid_run(Exception):
    pass


def wait_for(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.01)
    raise invalid_run(f"timed out waiting for {what}")


def attempt(run, *args):
    """A run, made again (up to twice) when its display failed it: the X
    server was gone, or did no work at all (the client reached another
    server on the shared machine). Retries are reported."""
    for tries in range(3):
        try:
            r = run(*args)
            if r["server"] > 0:
                return r
            why = "the X server did no work"
        except (invalid_run, subprocess.TimeoutExpired) as e:
            why = str(e)
        print(f"  (run again: {why})", flush=True)
    sys.exit("measure_window: no valid run in three tries")


def listening_abstract_sockets(number):
    """Inodes of the listening abstract sockets of X display `number`."""
    path = f"@/tmp/.X11-unix/X{number}"
    with open("/proc/net/unix") as f:
        return {l.split()[6] for l in f.read().splitlines()[1:] if l.split()[-1] == path and l.split()[5] == "01"}


def owns_socket(pid, inodes):
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            if os.readlink(f"/proc/{pid}/fd/{fd}").strip("socket:[]") in inodes:
                return True
        except OSError:
            pass
    return False


class display:
    """A fresh Xvfb; its number comes back on a pipe, never guessed. Where
    /tmp is private but abstract sockets are shared, another server may
    hold the number Xvfb picked: such a server of ours is kept until one
    owns its socket (tests/programs/window/virtual_display.sh does the same)."""

    def __enter__(self):
        held = []
        for _ in range(8):
            r, w = os.pipe()
            # The server ends with this program, however it ends (its parent-death signal).
            xvfb = subprocess.Popen(["setpriv", "--pdeathsig", "TERM", "Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                    pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(w)
            number = os.read(r, 16).decode().strip()
            os.close(r)
            inodes = listening_abstract_sockets(number)
            alive = xvfb.poll() is None
            if number and alive and (owns_socket(xvfb.pid, inodes) if inodes else os.path.exists(f"/tmp/.X11-unix/X{number}")):
                self.process, self.name = xvfb, ":" + number
                break
            held.append(xvfb)
        else:
            raise invalid_run("no Xvfb of our own")
        for h in held:
            h.terminate()
            h.wait(10)
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(10)


class wayland_display:
    """A fresh headless weston, its socket in a runtime folder of its own;
    `env` is what a client needs to reach it (and no X display). It is
    given a seat with a keyboard by the tests' module (weston_driver.c), as
    every desktop compositor has one: SDL 2.26 crashes where there is none."""

    driver = None   # BUILD_DIR/tests/programs/window/weston_driver.so

    def __enter__(self):
        self.runtime = tempfile.mkdtemp()
        self.name = "wayland-measure"
        control = os.path.join(self.runtime, "control")
        os.mkfifo(control)
        self.process = subprocess.Popen(
            ["setpriv", "--pdeathsig", "TERM", "weston", "--backend=headless-backend.so", "--use-pixman", "--width=1280", "--height=1024",
             f"--socket={self.name}", "--no-config", "--idle-time=0", f"--modules={self.driver}"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime, VORLANMERE_WESTON_CONTROL=control),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, self.name)), 10, "weston's socket")
        return self

    def env(self, **more):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.name, SDL_VIDEODRIVER="wayland",
                   **more)
        env.pop("DISPLAY", None)
        return env

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(10)
        shutil.rmtree(self.runtime, ignore_errors=True)


class x_display(display):
    def env(self, **more):
        return dict(os.environ, DISPLAY=self.name, **more)


display_server = x_display


def measure(pids, seconds):
    """CPU seconds of each pid over `seconds` of real time, and the time taken."""
    return runs.measure(pids, seconds)


def every_frame_once(record, per):
    """Frames from the first to the last each with `per` lines, in order."""
    lines = frame_lines(record)
    first = int(lines[0][0])
    return all(int(l[0]) == first + i // per for i, l in enumerate(lines))


def run_window(build, present, seconds):
    work = tempfile.mkdtemp()
    record = os.path.join(work, "record")
    with display_server() as x:
        env = x.env(VORLANMERE_PRESENTATION_RECORD=record)
        started = time.monotonic_ns()
        vm = subprocess.Popen([os.path.join(build, "src/programs/window/vorlanmere"), f"--present={present}"], env=env,
                              stdout=subprocess.DEVNULL)
        try:
            wait_for(lambda: any(l.startswith("# first") for l in record_lines(record)), 20, "the first present")
            first = int(next(l for l in record_lines(record) if l.startswith("# first")).split()[2])
            wait_for(lambda: last_frame(record) >= 300, 60, "the banner")
            lines0 = len(frame_lines(record))
            (own, server), took = measure([vm.pid, x.process.pid], seconds)
            peak = peak_memory_kib(vm.pid)
        finally:
            vm.send_signal(signal.SIGTERM)
            status = vm.wait(10)
        if status != 128 + signal.SIGTERM:
            raise invalid_run(f"vorlanmere ended with status {status}, not {128 + signal.SIGTERM} for SIGTERM")
        header = next(l for l in record_lines(record) if l.startswith("# host_hz")).split()
        per = int(header[8])
        banner = frame_lines(record)[lines0:]
        f0, t0, f1, t1 = int(banner[0][0]), int(banner[0][1]), int(banner[-1][0]), int(banner[-1][1])
        sent = sum(1 for l in banner if len(l) == 2)
        return {
            "own": own, "server": server, "took": took,
            "rate": (f1 - f0) / ((t1 - t0) / 1e9), "frames": f1 - f0 + 1, "sent": sent,
            "once": every_frame_once(record, per), "per": per,
            "first_ms": (first - started) / 1e6, "peak_mib": peak / 1024,
            "pacing": " ".join(header[1:]),
        }


def run_bench(program, seconds, *args):
    with display_server() as x:
        env = x.env()
        p = subprocess.Popen([program, str(seconds + 2), f"{VGA_HZ:.3f}", *args], env=env, stdout=subprocess.PIPE,
                             text=True)
        try:
            time.sleep(1)
            (own, server), took = measure([p.pid, x.process.pid], seconds)
        finally:
            # Ended now: a program held to a slower vsync than the rate
            # (weston's headless output) would take longer to count its frames.
            p.terminate()
            out, _ = p.communicate(timeout=10)
        words = out.split()   # "frames N in S s"
        if p.returncode != 0 or len(words) < 4 or words[0] != "frames":
            raise invalid_run(f"{os.path.basename(program)} ended with status {p.returncode}, saying {out!r}")
        rate = int(words[1]) / float(words[3])
        return {"own": own, "server": server, "took": took, "shown_rate": rate}


def main():
    global display_server
    args = sys.argv[1:]
    if args and args[0] == "--wayland":
        display_server = wayland_display
        args = args[1:]
    build = os.path.abspath(args[0])
    wayland_display.driver = os.path.join(build, "tests/programs/window/weston_driver.so")
    seconds = float(args[1]) if len(args) > 1 else 40.0
    rounds = int(args[2]) if len(args) > 2 else 3
    bench = os.path.join(build, "bench/window")
    where = "weston (headless, pixman)" if display_server is wayland_display else "Xvfb"
    print(f"{seconds:g} s of banner, {rounds} rounds in turn (CPU seconds: the program's own + the display"
          f" server's), a fresh {where} each", flush=True)
    surface = os.path.join(bench, "window_surface")
    programs = {
        "vorlanmere --present=cpu": lambda: attempt(run_window, build, "cpu", seconds),
        "vorlanmere --present=gpu": lambda: attempt(run_window, build, "gpu", seconds),
        "vorlanmere (auto)": lambda: attempt(run_window, build, "auto", seconds),
        "window_surface": lambda: attempt(run_bench, surface, seconds),
        "window_surface --eyes": lambda: attempt(run_bench, surface, seconds, "--eyes"),
        "stream_texture": lambda: attempt(run_bench, os.path.join(bench, "stream_texture"), seconds),
    }
    results = runs.alternate(range(rounds), programs)
    total = {name: [r["own"] + r["server"] for r in rs] for name, rs in results.items()}
    base, eyes = total["window_surface"], total["window_surface --eyes"]
    for name, rs in results.items():
        own, server = [r["own"] for r in rs], [r["server"] for r in rs]
        print(f"{name}:")
        print(f"  CPU {runs.describe(total[name], unit=' s')}")
        print(f"      own {runs.describe(own, unit=' s')}, display server {runs.describe(server, unit=' s')}")
        print(f"  x window_surface --eyes (run by run) {runs.describe(runs.ratios(total[name], eyes), '{:.2f}')};"
              f" x window_surface {runs.describe(runs.ratios(total[name], base), '{:.2f}')}")
        for i, r in enumerate(rs, 1):
            if "shown_rate" in r:
                print(f"  round {i}: {r['shown_rate']:.1f} frames/s")
            if "rate" in r:
                print(f"  round {i}: {r['rate']:.3f} frames/s, {r['frames']} frames, {r['sent']} sent,"
                      f" every frame {r['per']}x: {'yes' if r['once'] else 'NO'};"
                      f" first frame {r['first_ms']:.0f} ms; VmHWM {r['peak_mib']:.1f} MiB; {r['pacing']}")
    goal = runs.spread(runs.ratios(total["vorlanmere --present=cpu"], eyes))[1]
    print(f"goal: vorlanmere --present=cpu at most 1.2 x window_surface --eyes: {goal:.2f},"
          f" {'met' if goal <= 1.2 else 'NOT met'}", flush=True)


if __name__ == "__main__":
    main()
