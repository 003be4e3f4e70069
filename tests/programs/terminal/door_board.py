"""A board of the test's own on 127.0.0.1, and a scripted telnet caller.

The board does what boards do before they run a door: it takes the
caller's connection, negotiates the line (IAC WILL ECHO, WILL
SUPPRESS-GO-AHEAD, DO NAWS, DO TERMINAL-TYPE), writes DOOR32.SYS with CR LF
line ends and starts the door with the connected socket inherited, its
number on line 2. When the door has returned, it talks to the caller again.

The caller is a telnet client in a few lines: it answers the options it is
asked as a client of today does (RFC 1143: each state change answered
once), tells its terminal type and window size, and keeps the data it is
sent apart from the protocol, with the wire's bytes as they came.
"""
import os
import select
import socket
import subprocess
import time

IAC, DONT, DO, WONT, WILL, SB, SE = 255, 254, 253, 252, 251, 250, 240
NOP, AYT = 241, 246
BINARY, ECHO, SGA, TTYPE, NAWS = 0, 1, 3, 24, 31
IS, SEND = 0, 1


def naws(columns, rows):
    body = bytes([columns >> 8, columns & 255, rows >> 8, rows & 255]).replace(b"\xff", b"\xff\xff")
    return bytes([IAC, SB, NAWS]) + body + bytes([IAC, SE])


class Caller:
    """The caller's end of the line: a telnet client of the test's own."""

    def __init__(self, sock, terminal_type="ANSI", size=(80, 25), tells_size=True):
        self.sock = sock
        self.sock.setblocking(False)
        self.terminal_type = terminal_type
        self.size = size
        self.tells_size = tells_size
        self.data = bytearray()     # what the door and the board sent, without the protocol
        self.wire = bytearray()     # every byte as it came
        self.heard = []             # (command, option) negotiations received, in order
        self.subnegotiations = []   # (option, bytes) received
        self.his = {}               # option -> the other side's will, as we agreed it
        self.ours = {}              # option -> ours
        self.closed = False
        self._state = "data"
        self._command = 0
        self._sb = bytearray()

    def send(self, raw):
        self.sock.setblocking(True)
        self.sock.sendall(raw)
        self.sock.setblocking(False)

    def _answer(self, command, option):
        self.heard.append((command, option))
        if command in (WILL, WONT):
            agree = command == WILL and option in (ECHO, SGA, BINARY)
            if self.his.get(option, False) != agree or command == WONT and option not in self.his:
                self.his[option] = agree
                if command == WILL or option in self.his:
                    self.send(bytes([IAC, DO if agree else DONT, option]))
        else:
            agree = command == DO and option in (TTYPE, NAWS, BINARY) and (option != NAWS or self.tells_size)
            if self.ours.get(option, None) != agree:
                self.ours[option] = agree
                self.send(bytes([IAC, WILL if agree else WONT, option]))
                if agree and option == NAWS:
                    self.send(naws(*self.size))

    def _subnegotiation(self, body):
        option, rest = body[0], bytes(body[1:])
        self.subnegotiations.append((option, rest))
        if option == TTYPE and rest[:1] == bytes([SEND]) and self.ours.get(TTYPE):
            self.send(bytes([IAC, SB, TTYPE, IS]) + self.terminal_type.encode() + bytes([IAC, SE]))

    def _take(self, chunk):
        self.wire += chunk
        for b in chunk:
            if self._state == "data":
                if b == IAC:
                    self._state = "iac"
                else:
                    self.data.append(b)
            elif self._state == "iac":
                if b == IAC:
                    self.data.append(IAC)
                    self._state = "data"
                elif b in (WILL, WONT, DO, DONT):
                    self._command, self._state = b, "option"
                elif b == SB:
                    self._sb, self._state = bytearray(), "sb"
                else:
                    self._state = "data"
            elif self._state == "option":
                self._answer(self._command, b)
                self._state = "data"
            elif self._state == "sb":
                if b == IAC:
                    self._state = "sb-iac"
                else:
                    self._sb.append(b)
            elif self._state == "sb-iac":
                if b == SE:
                    self._subnegotiation(self._sb)
                    self._state = "data"
                else:
                    self._sb.append(b)
                    self._state = "sb"

    def pump(self, seconds=0.0):
        """Reads and answers for `seconds` (at least once); False once the line closed."""
        until = time.monotonic() + seconds
        while not self.closed:
            left = max(0.0, until - time.monotonic())
            ready, _, _ = select.select([self.sock], [], [], min(left, 0.05))
            if ready:
                try:
                    chunk = self.sock.recv(65536)
                except (BlockingIOError, InterruptedError):
                    chunk = None
                except ConnectionResetError:
                    chunk = b""
                if chunk == b"":
                    self.closed = True
                elif chunk:
                    self._take(chunk)
                    continue
            if time.monotonic() >= until:
                break
        return not self.closed

    def wait_for(self, needle, seconds):
        until = time.monotonic() + seconds
        while needle not in self.data and time.monotonic() < until and self.pump(0.05):
            pass
        return needle in self.data


class Board:
    """One node of a board with one caller on it."""

    def __init__(self, folder, terminal_type="ANSI", size=(80, 25), tells_size=True, board_asks_first=False,
                 speed=33600, minutes="60"):
        self.folder = folder
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        client = socket.create_connection(listener.getsockname())
        self.line, _ = listener.accept()
        listener.close()
        self.caller = Caller(client, terminal_type, size, tells_size)
        self.line.sendall(bytes([IAC, WILL, ECHO, IAC, WILL, SGA, IAC, DO, NAWS, IAC, DO, TTYPE]))
        if board_asks_first:
            # The board hears the caller's answers itself, as most do:
            # the door finds the options agreed and nothing more coming.
            self.caller.pump(0.2)
            self.line.setblocking(False)
            try:
                while self.line.recv(65536):
                    pass
            except BlockingIOError:
                pass
            self.line.setblocking(True)
        self.speed = speed
        self.minutes = minutes
        self.door = None

    def drop_file(self, handle=None):
        path = os.path.join(self.folder, "DOOR32.SYS")
        fields = ["2", str(self.line.fileno() if handle is None else handle), str(self.speed), "Test Board 1.0", "7",
                  "Jo Caller", "jo", "10", self.minutes, "1", "1"]
        with open(path, "wb") as f:
            f.write("".join(x + "\r\n" for x in fields).encode())
        return path

    def start(self, program, arguments=(), pass_fds=None, env=None, preexec_fn=None):
        path = self.drop_file()
        self.errors = open(os.path.join(self.folder, "door.err"), "w+")
        self.door = subprocess.Popen([program, "--door", path, *arguments], stdin=subprocess.DEVNULL,
                                     stdout=self.errors, stderr=self.errors, close_fds=True,
                                     pass_fds=pass_fds if pass_fds is not None else [self.line.fileno()],
                                     env=env if env is not None else {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"},
                                     preexec_fn=preexec_fn)
        return self.door

    def wait(self, seconds):
        """The door's status, answering the caller meanwhile; None if it still runs."""
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            self.caller.pump(0.05)
            status = self.door.poll()
            if status is not None:
                return status
        return None

    def said(self):
        self.errors.seek(0)
        return self.errors.read()

    def close(self):
        if self.door and self.door.poll() is None:
            self.door.kill()
            self.door.wait()
        self.line.close()
        self.caller.sock.close()
