#!/usr/bin/python3
"""What a sysop sees of the terminal program as a door, one line per case.

    door_table.py PROGRAM KIT [CASE...]

For a before-and-after table of two builds: run it with each build's
program. The cases (all when none is named): board, naws, handles, local,
speed, ends, utf8, sigterm, noalt, dumb, timeleft (a minute and more), and
timeleft_quiet (the same with a caller that answers no option, as a
program that takes telnet's bytes for keys would otherwise end early).
Every run is bounded in time; the doors' callers are on 127.0.0.1. The
peak memory of hostile sizes is hostile_sizes.py's.
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "programs", "terminal"))
import door_board  # noqa: E402
import door_test  # noqa: E402
import pyte  # noqa: E402
from door_board import AYT, IAC, NOP, Board, naws  # noqa: E402

P = os.path.abspath(sys.argv[1])
KIT = os.path.abspath(sys.argv[2])
door_test.PROGRAM = P
ALL = ["board", "naws", "handles", "local", "speed", "ends", "utf8", "sigterm", "noalt", "dumb", "timeleft",
       "timeleft_quiet"]
which = sys.argv[3:] or ALL
def out(*a): print(*a, flush=True)
def board(**kw): return Board(tempfile.mkdtemp(), **kw)
def prog(args, **kw):
    return subprocess.run([P, *args], capture_output=True, timeout=kw.pop("timeout", 20), **kw)

if "board" in which:
    d = tempfile.mkdtemp(); subprocess.run([KIT, "new", d+"/b"], capture_output=True)
    p = door_test.pty_program(["--board", d+"/b", "--mode", "cp437"], 80, 25)
    time.sleep(4); p.type(b"a"); st = p.wait(10)
    out("board: status", st, repr(p.process.stderr.read()[:100]), "bytes", len(p.output))
if "naws" in which:
    b = board(); t = time.monotonic(); b.start(P)
    b.caller.wait_for(b"\xdf", 15)
    end = None
    while time.monotonic() - t < 12:
        b.caller.send(bytes([IAC, NOP, IAC, AYT]) + naws(81, 30)); b.caller.pump(0.2)
        if b.door.poll() is not None: end = time.monotonic() - t; break
    out("naws/nop/ayt, no key: ended at", end, "s" if end else "(still running at 12 s)")
    b.close()
if "handles" in which:
    lst = socket.socket(); lst.bind(("127.0.0.1", 0)); lst.listen(1)
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    log = open(tempfile.mktemp(), "w+b")
    for name, fd in (("regular file", log.fileno()), ("closed", 250), ("listening", lst.fileno()), ("udp", udp.fileno())):
        b = board(); path = b.drop_file(handle=fd)
        try:
            r = subprocess.run([P, "--door", path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=12, pass_fds=[] if fd == 250 else [fd])
            out("handle", name, "status", r.returncode, repr(r.stderr.decode()[:160]))
        except subprocess.TimeoutExpired:
            out("handle", name, "still running at 12 s")
        b.close()
    out("board's log got", os.fstat(log.fileno()).st_size, "bytes")
if "local" in which:
    d = tempfile.mkdtemp(); path = d + "/DOOR32.SYS"
    open(path, "wb").write(b"0\r\n0\r\n0\r\nB\r\n1\r\nJ\r\nj\r\n10\r\n60\r\n1\r\n1\r\n")
    try:
        r = subprocess.run([P, "--door", path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=15)
        out("local, input ends: status", r.returncode)
    except subprocess.TimeoutExpired:
        out("local, input ends: still running at 15 s")
if "speed" in which:
    for speed in (1, 299):
        b = board(speed=speed); path = b.drop_file()
        try:
            r = subprocess.run([P, "--door", path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=8, pass_fds=[b.line.fileno()])
            out("speed", speed, "status", r.returncode, repr(r.stderr.decode()[:160]))
        except subprocess.TimeoutExpired:
            out("speed", speed, "accepted: still running at 8 s, caller got", b.caller.pump(0.1) or len(b.caller.data), "bytes")
        b.close()
if "ends" in which:
    for name, end in (("BOM", None), ("CR only", b"\r"), ("LF CR", b"\n\r")):
        b = board(); path = b.drop_file()
        text = open(path, "rb").read()
        if end: text = text.replace(b"\r\n", end)
        else: text = b"\xef\xbb\xbf" + text
        open(path, "wb").write(text)
        r = subprocess.Popen([P, "--door", path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, pass_fds=[b.line.fileno()])
        try:
            r.wait(4); out("line ends", name, "status", r.returncode, repr(r.stderr.read().decode()[:120]))
        except subprocess.TimeoutExpired:
            out("line ends", name, "read: playing at 4 s"); r.kill(); r.wait()
        b.close()
if "utf8" in which:
    b = board(terminal_type="XTERM-256COLOR", size=(100, 30)); b.start(P); b.caller.pump(5)
    d = bytes(b.caller.data)
    out("utf8 caller: UTF-8 half-blocks", d.count("▀".encode()), "cp437 half-blocks", d.count(b"\xdf"))
    b.close()
if "timeleft" in which:
    b = board(minutes="1"); t = time.monotonic(); b.start(P)
    st = b.wait(75); out("1 minute left, no key: status", st, "at", round(time.monotonic() - t, 1), "s, caller got", len(b.caller.wire), "bytes")
    b.close()
if "sigterm" in which:
    b = board(); b.start(P); b.caller.wait_for(b"\xdf", 15); b.caller.pump(0.5)
    b.door.send_signal(signal.SIGTERM); st = b.wait(5)
    s = pyte.Screen(80, 25); pyte.Stream(s).feed(bytes(b.caller.data).decode("cp437"))
    out("sigterm: status", st, "cursor row", s.cursor.y, "col", s.cursor.x, "top rows", [r.rstrip() for r in s.display[:4]])
    b.close()
if "noalt" in which:
    for env in ({"TERM": "linux"}, {"TERM": "screen", "STY": "1.pts-0.host"}):
        e = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", **env}
        p = door_test.pty_program([], 80, 25, env=e)
        time.sleep(4.5); p.type(b"a"); st = p.wait(10)
        s = pyte.Screen(80, 25); pyte.ByteStream(s).feed(bytes(p.output).replace(b"\x1b[?1049h", b"").replace(b"\x1b[?1049l", b""))
        out("no alternate screen", env, "status", st, "rows with the notice's name:", sum("Vorlanmere  " in r for r in s.display))
if "dumb" in which:
    for term, ans in (("dumb", b""), ("vt100", b"\x1b[?1;2c")):
        p = door_test.pty_program([], 80, 25, answers=ans, env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TERM": term})
        time.sleep(4.5); p.type(b"a"); st = p.wait(10); o = bytes(p.output)
        out("TERM=%s: status" % term, st, "escapes", o.count(b"\x1b"), "alt screen", b"\x1b[?1049h" in o, "256-colour SGR", b"38;5;" in o, "16-colour SGR", b"[3" in o or b";3" in o)
if "timeleft_quiet" in which:
    class quiet(door_board.Caller):
        def _answer(self, command, option):
            pass

        def _subnegotiation(self, body):
            pass
    b = board(minutes="1")
    b.caller.__class__ = quiet
    t = time.monotonic(); b.start(P)
    st = b.wait(110)
    out("1 minute left, no key, a caller that answers no option: status", st, "at", round(time.monotonic() - t, 1),
        "s, caller got", len(b.caller.wire), "bytes")
    b.close()
