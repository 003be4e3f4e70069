#!/usr/bin/env python3
"""The window program's cost, side by side with a minimal SDL2 program.

    measure_window.py BUILD_DIR [SECONDS]

Under one virtual X display (Xvfb), runs the window program, and when the
banner is up measures its CPU time per second of banner over SECONDS (10),
its time from start to the first presented frame and its peak memory; then
runs bench/window's stream_texture at the rate the window paced itself at
for as long, and prints both and their ratio (the goal: at most 1.2).
"""
import os
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK   # utime + stime, all threads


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


def last_frame(path):
    frames = [l for l in record_lines(path) if l and not l.startswith("#")]
    return int(frames[-1].split()[0]) if frames else -1


def wait_for(predicate, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.02)
    sys.exit(f"measure_window: timed out waiting for {what}")


def main():
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    program = os.path.join(build, "src/hosts/window/vorlanmere")
    stream = os.path.join(build, "bench/window/stream_texture")
    work = tempfile.mkdtemp()
    record = os.path.join(work, "record")

    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    display = ":" + os.read(r, 16).decode().strip()
    env = dict(os.environ, DISPLAY=display, VORLANMERE_PRESENTATION_RECORD=record)
    try:
        started = time.monotonic_ns()
        vm = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL)
        wait_for(lambda: any(l.startswith("# probe") for l in record_lines(record)), 20, "the first present")
        first = int(next(l for l in record_lines(record) if l.startswith("# probe")).split()[2])
        header = next(l for l in record_lines(record) if l.startswith("# host_hz")).split()
        frame_ms = float(header[6])
        wait_for(lambda: last_frame(record) >= 300, 60, "the banner")
        cpu0, t0, f0 = cpu_seconds(vm.pid), time.monotonic(), last_frame(record)
        time.sleep(seconds)
        cpu1, t1, f1 = cpu_seconds(vm.pid), time.monotonic(), last_frame(record)
        peak = peak_memory_kib(vm.pid)
        window_id = subprocess.run(["xdotool", "search", "--name", "^Vorlanmere$"], env=env, capture_output=True,
                                   text=True).stdout.split()[0]
        subprocess.run(["xdotool", "key", "--window", window_id, "space"], env=env)
        wait_for(lambda: last_frame(record) >= f1 + 200, 30, "the closing notice")
        subprocess.run(["xdotool", "key", "--window", window_id, "space"], env=env)
        vm.wait(10)
        window_cpu = (cpu1 - cpu0) / (t1 - t0)
        rate = 1000.0 / frame_ms

        bench = subprocess.Popen([stream, str(seconds + 2), f"{rate:.3f}"], env=env)
        time.sleep(1)
        b0, bt0 = cpu_seconds(bench.pid), time.monotonic()
        time.sleep(seconds)
        b1, bt1 = cpu_seconds(bench.pid), time.monotonic()
        bench.wait(10)
        bench_cpu = (b1 - b0) / (bt1 - bt0)

        print(f"display {display}: {' '.join(header[1:])}")
        print(f"window program: {window_cpu * 1000:.1f} ms CPU per second of banner "
              f"({f1 - f0} frames in {t1 - t0:.2f} s, {(f1 - f0) / (t1 - t0):.2f} frames/s)")
        print(f"stream_texture at {rate:.3f} Hz: {bench_cpu * 1000:.1f} ms CPU per second")
        print(f"ratio: {window_cpu / bench_cpu:.2f} (goal: at most 1.2)")
        print(f"start to first presented frame: {(first - started) / 1e6:.0f} ms")
        print(f"peak memory (VmHWM): {peak / 1024:.1f} MiB")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
