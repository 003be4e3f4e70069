#!/usr/bin/python3
"""vorlanmere-term as a door on a board of the test's own (door_board.py).

Each case is a node with one caller on 127.0.0.1. What the caller is shown
is read by a terminal emulator none of us wrote (Debian's python3-pyte),
and compared with the board's own notice cell for cell.

    door_test.py PROGRAM KIT [CASE...]
"""
import fcntl
import os
import pty
import resource
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from door_board import AYT, BINARY, IAC, NOP, WILL, Board, naws  # noqa: E402

try:
    import pyte  # noqa: E402
except ImportError:
    print("python3-pyte is not installed", file=sys.stderr)
    sys.exit(77)

PROGRAM = KIT = None
# A board's notice with character 255 (code page 437's no-break space) in it.
NOTICE = ["║▌█ Node\u00a0One BBS █▐║", "║▌█ 555.010.0123  █▐║", "Advert for Node One, made with the kit"]
PICTURE_CP437 = b"\xdf"
PICTURE_UTF8 = "▀".encode()
BACK = "Back at the board."
# An address space no door of 80 x 25 comes near, and that a terminal of
# 65535 x 65535 taken at its word would pass at once: such a regression
# fails here instead of taking the machine's memory.
MEMORY_LIMIT = 1 << 30


def make_board(folder):
    subprocess.run([KIT, "new", folder], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(folder, "notice.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(NOTICE) + "\n")
    with open(os.path.join(folder, "board.txt"), "w", encoding="utf-8") as f:
        f.write("title = Node One BBS\nprogram = NODEONE\n")
    check = subprocess.run([KIT, "check", folder], capture_output=True, text=True)
    assert check.returncode == 0, check.stdout + check.stderr


# AddressSanitizer maps terabytes of shadow memory, which no address space
# limit leaves room for: a sanitized build runs every case but the limit,
# which the plain build's run holds.
SANITIZED = os.environ.get("VORLANMERE_SANITIZE") == "ON"


def limit_memory():
    if not SANITIZED:
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def screen_of(data, columns=80, rows=25, utf8=False):
    screen = pyte.Screen(columns, rows)
    if utf8:
        pyte.ByteStream(screen).feed(bytes(data))
    else:
        pyte.Stream(screen).feed(bytes(data).decode("cp437"))
    return screen


def expected_rows(columns, back=True):
    rows = [NOTICE[0], NOTICE[1], "", NOTICE[2], "", BACK if back else ""]
    return [r.ljust(columns) for r in rows]


class door_on_a_board(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vorlanmere-door-")
        self.board_folder = os.path.join(self.dir, "board")
        make_board(self.board_folder)
        self.boards = []

    def tearDown(self):
        for b in self.boards:
            b.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def node(self, **kw):
        folder = tempfile.mkdtemp(dir=self.dir)
        b = Board(folder, **kw)
        self.boards.append(b)
        return b

    def start(self, b, *arguments):
        return b.start(PROGRAM, ["--board", self.board_folder, *arguments], preexec_fn=limit_memory)

    def finish(self, b, status=0, within=12):
        self.assertEqual(b.wait(within), status, b.said())
        # The board takes the line back and talks to its caller.
        b.line.sendall(BACK.encode() + b"\r\n")
        b.caller.pump(0.3)
        self.assertFalse(b.caller.closed)

    def assert_notice(self, b, columns=80, rows=25, utf8=False):
        screen = screen_of(b.caller.data, columns, rows, utf8)
        self.assertEqual(screen.display[:6], expected_rows(columns))
        for row in screen.display[6:]:
            self.assertEqual(row.strip(), "")
        return screen

    def test_telnet_commands_never_end_the_banner_and_cr_nul_is_one_enter(self):
        b = self.node(terminal_type="ANSI")
        self.start(b)
        self.assertTrue(b.caller.wait_for(PICTURE_CP437, 15), "no picture in code page 437")
        # A resizing window, NOP and AYT, and no key: the banner runs on.
        for columns in range(81, 91):
            b.caller.send(bytes([IAC, NOP, IAC, AYT]) + naws(columns, 30))
            b.caller.pump(0.2)
        self.assertIsNone(b.door.poll(), "the banner ended without a key: " + b.said())
        self.assertNotIn(NOTICE[2].encode(), b.caller.data)
        b.caller.send(b"\r\0")
        self.finish(b)
        self.assertIn((WILL, BINARY), b.caller.heard, "8-bit code page 437 without BINARY")
        self.assert_notice(b)
        # Character 255 on the wire as IAC IAC, in the data as one character.
        self.assertIn(b"Node\xff\xffOne", bytes(b.caller.wire))
        self.assertIn(b"Node\xffOne", bytes(b.caller.data))

    def test_a_utf8_caller_gets_utf8_at_the_size_it_tells(self):
        b = self.node(terminal_type="XTERM-256COLOR", size=(100, 30))
        self.start(b)
        self.assertTrue(b.caller.wait_for(PICTURE_UTF8, 15), "no half-blocks in UTF-8")
        b.caller.pump(1.0)
        # 100 x 30 cells of 1:2: the 4:3 picture is 80 x 60 half-cells, columns 10 to 89.
        screen = screen_of(b.caller.data, 100, 30, utf8=True)
        shown = [x for y in range(30) for x in range(100) if screen.buffer[y][x].data == "▀"]
        self.assertGreaterEqual(min(shown), 10)
        self.assertLessEqual(max(shown), 89)
        self.assertGreater(max(shown) - min(shown), 70)
        self.assertNotIn(b"\x1b[?1049h", b.caller.data, "a caller's terminal is no alternate screen of ours")
        b.caller.send(b"\r\n")
        self.finish(b)
        self.assert_notice(b, 100, 30, utf8=True)

    def test_a_board_that_heard_the_callers_answers_itself(self):
        # The options are agreed before the door runs, and the caller's
        # size went to the board: the door asks the type again, and the
        # size by taking NAWS back and offering it anew.
        b = self.node(terminal_type="xterm", size=(100, 30), board_asks_first=True)
        self.start(b)
        self.assertTrue(b.caller.wait_for(PICTURE_UTF8, 15), "no half-blocks in UTF-8 for an xterm")
        b.caller.pump(1.0)
        screen = screen_of(b.caller.data, 100, 30, utf8=True)
        shown = [x for y in range(30) for x in range(100) if screen.buffer[y][x].data == "▀"]
        self.assertGreater(max(shown), 79, "the picture is not fitted to the caller's 100 columns")
        b.caller.send(b"\r")
        self.finish(b)
        self.assert_notice(b, 100, 30, utf8=True)

    def test_a_caller_who_leaves_the_banner_running_is_given_the_notice(self):
        for name, arguments, minutes, by in (("the idle limit", ["--idle", "2"], "60", 10),
                                             ("no time left", [], "0", 8)):
            with self.subTest(name):
                b = self.node(minutes=minutes)
                started = time.monotonic()
                self.start(b, *arguments)
                self.finish(b, 0, by)
                self.assertLess(time.monotonic() - started, by)
                self.assert_notice(b)

    def test_sigterm_leaves_the_notice_and_the_cursor_below_it(self):
        b = self.node()
        self.start(b)
        self.assertTrue(b.caller.wait_for(PICTURE_CP437, 15))
        b.caller.pump(0.5)
        b.door.send_signal(signal.SIGTERM)
        self.finish(b, 128 + signal.SIGTERM, 5)
        self.assert_notice(b)

    def test_a_line_that_is_not_the_callers_socket_is_refused_and_nothing_written(self):
        listening = socket.socket()
        listening.bind(("127.0.0.1", 0))
        listening.listen(1)
        udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        log = open(os.path.join(self.dir, "board.log"), "w+b")
        cases = (("a regular file", log.fileno(), "is a regular file"), ("closed", 250, "is closed"),
                 ("a listening socket", listening.fileno(), "is a listening socket"),
                 ("a UDP socket", udp.fileno(), "is a datagram (UDP) socket"))
        for name, fd, says in cases:
            with self.subTest(name):
                b = self.node()
                path = b.drop_file(handle=fd)
                door = subprocess.run([PROGRAM, "--door", path], stdin=subprocess.DEVNULL, capture_output=True,
                                      text=True, timeout=10, pass_fds=[] if fd == 250 else [fd])
                self.assertEqual(door.returncode, 1)
                self.assertEqual(door.stdout, "")
                self.assertIn("line 2 (comm handle) %d %s" % (fd, says), door.stderr)
                self.assertEqual(door.stderr.count("\n"), 1, door.stderr)
        self.assertEqual(os.fstat(log.fileno()).st_size, 0, "the board's log got the advert")
        for s in (listening, udp, log):
            s.close()

    def test_a_board_folder_the_advert_cannot_play_is_refused_first(self):
        empty = os.path.join(self.dir, "empty")
        os.mkdir(empty)
        run = subprocess.run([PROGRAM, "--board", empty], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=10)
        self.assertEqual(run.returncode, 2)
        self.assertEqual(run.stdout, "")
        self.assertIn(os.path.basename(PROGRAM) + ":", run.stderr)


class pty_program:
    """The program under a pseudo-terminal of the given size that answers its questions."""

    def __init__(self, arguments, columns, rows, answers=b"", env=None):
        self.master, slave = pty.openpty()
        self.resize(columns, rows, slave)
        self.answers = answers
        self.output = bytearray()
        self.process = subprocess.Popen([PROGRAM, *arguments], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                                        env=env or {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
                                                    "TERM": "xterm-256color"},
                                        preexec_fn=limit_memory, start_new_session=True)
        os.close(slave)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def resize(self, columns, rows, fd=None):
        fcntl.ioctl(self.master if fd is None else fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            if b"\x1b[c" in chunk and self.answers:
                os.write(self.master, self.answers)
            self.output += chunk

    def type(self, keys):
        os.write(self.master, keys)

    def wait(self, seconds):
        try:
            status = self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
        finally:
            # Everything the program wrote is read before the terminal goes.
            self.reader.join(5)
            os.close(self.master)
        return status if status >= 0 else 128 - status


class hostile_sizes(unittest.TestCase):
    def test_any_size_told_is_bounded(self):
        big = b"\x1b[8;65535;65535t"
        cases = {
            "a pty of 65535 x 65535": (["--mode", "truecolor"], (65535, 65535), b"", None),
            "a size answer": (["--mode", "256"], (80, 25), big + b"\x1b[?62;22c", None),
            "a cell-size answer in sixel mode": (["--mode", "sixel"], (80, 25),
                                                 b"\x1b[4;65535;65535t\x1b[6;65535;65535t" + big + b"\x1b[?62;4c",
                                                 None),
            "a resize mid-run": (["--mode", "truecolor"], (80, 25), b"", (65535, 65535)),
        }
        results = {}

        def run(name, arguments, size, answers, resize):
            p = pty_program(arguments, *size, answers=answers)
            time.sleep(2.5)
            if resize:
                p.resize(*resize)
                p.process.send_signal(signal.SIGWINCH)
                time.sleep(1.0)
            p.type(b"a")
            results[name] = (p.wait(15), p.process.stderr.read().decode())

        threads = [threading.Thread(target=run, args=(n, *c)) for n, c in cases.items()]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        for name in cases:
            with self.subTest(name):
                self.assertEqual(results[name][0], 0, results[name][1])

    def test_a_telnet_window_of_65535_by_65535(self):
        # A local line (speed 0): the largest terminal's frames go at once.
        b = Board(tempfile.mkdtemp(), terminal_type="xterm-256color", size=(65535, 65535), speed=0)
        try:
            b.start(PROGRAM, preexec_fn=limit_memory)
            self.assertTrue(b.caller.wait_for(PICTURE_UTF8, 15), b.said())
            b.caller.send(b"\r")
            self.assertEqual(b.wait(10), 0, b.said())
        finally:
            b.close()


class dumb_terminal(unittest.TestCase):
    def test_gets_the_notice_as_plain_text(self):
        p = pty_program([], 80, 25, env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TERM": "dumb"})
        self.assertEqual(p.wait(10), 0)
        text = bytes(p.output).decode("utf-8")
        self.assertNotIn("\x1b", text)
        self.assertIn("Vorlanmere", text)
        self.assertIn("│▌█", text)


class no_alternate_screen(unittest.TestCase):
    def test_the_notice_is_shown_once(self):
        # The Linux console has no alternate screen, and GNU screen's is
        # off unless set: the advert plays on the main screen, and the
        # notice is not written again after it.
        for env in ({"TERM": "linux"}, {"TERM": "screen-256color", "STY": "4242.pts-1.node"}):
            with self.subTest(env["TERM"]):
                p = pty_program([], 80, 25, env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", **env})
                time.sleep(4.5)
                p.type(b"a")
                self.assertEqual(p.wait(15), 0)
                output = bytes(p.output)
                self.assertNotIn(b"\x1b[?1049h", output)
                screen = pyte.Screen(80, 25)
                pyte.ByteStream(screen).feed(output)
                self.assertEqual(sum("Vorlanmere  █" in row for row in screen.display), 1, "\n".join(screen.display))


class real_telnet_client(unittest.TestCase):
    """The real telnet client, in tmux, called in to the board."""

    def test_plays_and_gives_the_line_back(self):
        if not shutil.which("telnet") or not shutil.which("tmux"):
            self.skipTest("telnet or tmux is not installed")
        folder = tempfile.mkdtemp(prefix="vorlanmere-telnet-")
        listening = socket.socket()
        listening.bind(("127.0.0.1", 0))
        listening.listen(1)
        port = listening.getsockname()[1]
        session = "vorlanmere-door-%d" % os.getpid()
        socket_name = os.path.join(folder, "tmux")
        tmux = ["tmux", "-S", socket_name]
        subprocess.run([*tmux, "-f", "/dev/null", "new-session", "-d", "-s", session, "-x", "100", "-y", "30",
                        "telnet 127.0.0.1 %d" % port], check=True, env={**os.environ, "TERM": "xterm-256color"})
        try:
            listening.settimeout(10)
            line, _ = listening.accept()
            line.sendall(bytes([IAC, WILL, 1, IAC, WILL, 3, IAC, 253, 31, IAC, 253, 24]))
            path = os.path.join(folder, "DOOR32.SYS")
            with open(path, "wb") as f:
                f.write(("2\r\n%d\r\n33600\r\nTest Board\r\n1\r\nJo\r\njo\r\n10\r\n60\r\n1\r\n1\r\n" %
                         line.fileno()).encode())
            door = subprocess.Popen([PROGRAM, "--door", path], pass_fds=[line.fileno()],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            def pane():
                return subprocess.run([*tmux, "capture-pane", "-p", "-t", session], capture_output=True,
                                      text=True).stdout.splitlines()

            def shown(test, seconds):
                until = time.monotonic() + seconds
                while time.monotonic() < until and not test(pane()):
                    time.sleep(0.2)
                return pane()

            # The banner runs (the bound is wide for a machine busy with the rest of the suite).
            self.assertIn("▀", "".join(shown(lambda p: "▀" in "".join(p), 25)),
                          "no picture in UTF-8 for the client's terminal type")
            time.sleep(1)
            self.assertIsNone(door.poll(), "the banner ended without a key")
            subprocess.run([*tmux, "send-keys", "-t", session, "Enter"], check=True)
            self.assertEqual(door.wait(20), 0, door.stderr.read().decode())
            line.sendall(BACK.encode() + b"\r\n")
            rows = shown(lambda p: any(r.startswith(BACK) for r in p), 5)
            notice = [r for r in rows if "Vorlanmere" in r or BACK in r]
            self.assertEqual(len(notice), 3, "\n".join(rows))
            self.assertTrue(notice[-1].startswith(BACK), "\n".join(rows))
            line.close()
        finally:
            subprocess.run([*tmux, "kill-server"], stderr=subprocess.DEVNULL)
            listening.close()
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    PROGRAM, KIT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
