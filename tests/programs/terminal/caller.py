"""A board's caller of vorlanmere-term: the program under a pseudo-terminal,
its bytes timed as they arrive and its screen decoded by pyte (Debian's
python3-pyte, a terminal emulator written apart from this project).

    run = call(program, mode="cp437", bps=33600, key_at=8)
    run.screen_at(4.0)      # the caller's screen 4 s after the start
    run.ended, run.bytes, run.summary

A screen is a tuple of rows, each a tuple of cells as they look (shown()). The pty is 80 x 25 cells of 8 x 16
pixels and answers the device attributes like a VT220 (with sixels when
asked for), so --mode auto sees a terminal that answered.
"""
import fcntl
import os
import re
import struct
import subprocess
import termios
import threading
import time

import pyte

COLUMNS, ROWS = 80, 25
ANSWERS = b"\x1b[6;16;8t\x1b[8;25;80t\x1b[?62;22c"
SIXEL_ANSWERS = b"\x1b[6;16;8t\x1b[8;25;80t\x1b[?62;4;22c"


class caller_run:
    def __init__(self, program, args, key_at, sixel=False, timeout=120):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, COLUMNS * 8, ROWS * 16))
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", COLORTERM="")
        self.start = time.monotonic()
        self.p = subprocess.Popen([program, *args], stdin=slave, stdout=slave, stderr=subprocess.PIPE, env=env,
                                  start_new_session=True)
        os.close(slave)
        self.master = master
        self.chunks = []   # (seconds since the start, bytes)
        self.answers = SIXEL_ANSWERS if sixel else ANSWERS
        self.cpu_ns = {}   # thread id: CPU nanoseconds, the last seen
        reader = threading.Thread(target=self._read, daemon=True)
        reader.start()
        sampler = threading.Thread(target=self._sample, daemon=True)
        sampler.start()
        if key_at is not None:
            threading.Timer(key_at, self._key).start()
        try:
            self.summary = self.p.communicate(timeout=timeout)[1].decode(errors="replace")
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.summary = self.p.communicate()[1].decode(errors="replace")
        self.ended = time.monotonic() - self.start
        self.status = self.p.returncode
        reader.join(2)
        os.close(master)
        m = re.search(r"sent ([\d ]+) bytes; ([\d ]+) of ([\d ]+) frames shown", self.summary)
        self.bytes = sum(len(c) for _, c in self.chunks)
        self.frames_shown, self.frames_made = (int(m.group(2).replace(" ", "")), int(m.group(3).replace(" ", ""))) \
            if m else (0, 0)

    def _key(self):
        try:
            os.write(self.master, b"a")
        except OSError:
            pass

    def _read(self):
        answered = False
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.chunks.append((time.monotonic() - self.start, chunk))
            if not answered and b"\x1b[c" in chunk:
                os.write(self.master, self.answers)
                answered = True

    def _sample(self):
        # Per thread, from the scheduler's own count (nanoseconds on the CPU).
        while self.p.poll() is None:
            try:
                for task in os.listdir(f"/proc/{self.p.pid}/task"):
                    with open(f"/proc/{self.p.pid}/task/{task}/schedstat") as f:
                        self.cpu_ns[task] = int(f.read().split()[0])
            except (OSError, ValueError):
                pass
            time.sleep(0.02)

    def output(self, until=None):
        return b"".join(c for t, c in self.chunks if until is None or t <= until)

    def characters(self, times, utf8):
        """The characters of each row of the caller's screen at each of `times`."""
        return self._decode(times, utf8, lambda screen: [
            "".join(screen.buffer[y][x].data for x in range(COLUMNS)) for y in range(ROWS)])

    def writes(self, utf8, after=0.0):
        """The characters the run wrote (counting_screen) from `after`
        seconds on: all, and those sent for nothing."""
        screen = counting_screen(COLUMNS, ROWS)
        counts = self._decode([after, self.ended + 1], utf8, lambda s: (s.written, s.redundant), screen)
        (_, (w0, r0)), (_, (w1, r1)) = counts
        return w1 - w0, r1 - r0

    def screens(self, times, utf8):
        """The caller's screen at each of `times` (seconds since the start)."""
        return self._decode(times, utf8, snapshot)

    def _decode(self, times, utf8, take, screen=None):
        screen = screen or pyte.Screen(COLUMNS, ROWS)
        stream = pyte.Stream(screen)
        decoder = __import__("codecs").getincrementaldecoder("utf-8" if utf8 else "cp437")(errors="replace")
        out, i = [], 0
        for at in sorted(times):
            while i < len(self.chunks) and self.chunks[i][0] <= at:
                stream.feed(decoder.decode(self.chunks[i][1]))
                i += 1
            out.append((at, take(screen)))
        return out


BLOCKS = {" ": (0, 0), "\u2580": (1, 0), "\u2584": (0, 1), "\u2588": (1, 1)}   # upper, lower: 1 the foreground


class counting_screen(pyte.Screen):
    """A screen that counts the characters written to it: all, and those
    that left their cell looking as it did (sent for nothing)."""

    def __init__(self, columns, rows):
        super().__init__(columns, rows)
        self.written = self.redundant = 0

    def draw(self, data):
        for ch in data:
            x, y = self.cursor.x, self.cursor.y
            if x < self.columns:
                self.written += 1
                if shown(self.buffer[y][x]) == shown(self.cursor.attrs._replace(data=ch)):
                    self.redundant += 1
            super().draw(ch)


def shown(c):
    """A cell as it looks: a space, an upper, lower or full block as its
    two halves' colours ("#" and the upper's and lower's), any other
    character with its colours. The terminal's own background is black
    (pyte keeps it apart for cells never written, which its erase leaves
    alone); bold is the bright foreground."""
    bg = ("black" if c.bg in ("default", "000000") else c.bg, False)
    fg = ("black" if c.fg == "000000" else c.fg, c.bold)   # (pyte keeps no blinking)
    if c.data in BLOCKS:
        upper, lower = BLOCKS[c.data]
        return ("#", fg if upper else bg, fg if lower else bg)
    return (c.data, fg, bg)


def snapshot(screen):
    return tuple(tuple(shown(screen.buffer[y][x]) for x in range(COLUMNS)) for y in range(ROWS))


def call(program, mode, bps=0, key_at=8.0, timeout=120):
    args = ["--mode", mode]
    if bps:
        args += ["--bps", str(bps)]
    return caller_run(program, args, key_at, sixel=mode == "sixel", timeout=timeout)


def is_utf8(mode):
    return mode != "cp437"


# Of an unpaced run's screens, every 0.1 s: the picture as it stands just
# before the key, the cells that still move then (the banner's, the eyes'),
# and when the rest last changed (the reveal's end). The key is at 8 s or
# later, so that the reveal (over by 3.5 s) is not taken for moving.
class reference:
    def __init__(self, run, utf8, key_at, band_rows=(2, 3)):
        times = [round(0.1 * i, 1) for i in range(int(key_at * 10))]
        shots = run.screens(times, utf8)
        self.final_picture = shots[-1][1]
        last_change = {}
        for (t0, a), (t1, b) in zip(shots, shots[1:]):
            for y in range(ROWS):
                for x in range(COLUMNS):
                    if a[y][x] != b[y][x]:
                        last_change[(x, y)] = t1
        # Moving: changed in the last 3.5 seconds before the key (the band's
        # rows, the eyes; a cell of the band's lower row changes only when a
        # glyph's lower rows pass it).
        self.moving = {cell for cell, t in last_change.items() if t > key_at - 3.5}
        # The band's rows of cells (picture rows 19 to 26: rows 2 and 3 of
        # the 80 x 25 grid) move with the banner, whether or not the
        # reference happened to show it.
        self.moving |= {(x, y) for y in band_rows for x in range(COLUMNS)}
        self.reveal_end = max((t for cell, t in last_change.items() if cell not in self.moving), default=0)
        self.notice = run.screens([run.ended + 1], utf8)[0][1]


def static_differences(screen, ref):
    """Cells outside the moving ones that differ from the reference's picture."""
    return sum(1 for y in range(ROWS) for x in range(COLUMNS)
               if (x, y) not in ref.moving and screen[y][x] != ref.final_picture[y][x])


def time_to_whole(run, ref, utf8, until, step=0.1):
    """The first time (s) the caller's screen shows the reference's still
    picture whole and keeps it up to `until`; None if it never does."""
    times = [round(step * i, 2) for i in range(int(until / step) + 1)]
    whole = None
    for at, screen in run.screens(times, utf8):
        if static_differences(screen, ref) == 0:
            if whole is None:
                whole = at
        else:
            whole = None
    return whole


def scroll_text(banner_file, utf8):
    """The banner's scroll text as a caller sees it go by: the items, each
    followed by two spaces, the separator (an arrow, or on a classic
    terminal a line) and two spaces, twice round."""
    with open(banner_file, encoding="utf-8") as f:
        items = [line.rstrip("\n") for line in f if line.strip()]
    separator = "\u2194" if utf8 else "\u2500"
    once = "".join(f"{item}  {separator}  " for item in items)
    return once + once
