#!/usr/bin/python3
"""A code page 437 terminal for an xterm in UTF-8: runs PROGRAM ARGS... on a
pseudo-terminal of this terminal's size, its bytes read as code page 437
and written on as UTF-8 (escape sequences are ASCII and pass as they are),
the keys typed here passed to it.  caller_shots.sh runs it in xterm."""
import codecs
import fcntl
import os
import pty
import select
import sys
import termios
import tty

pid, master = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
fcntl.ioctl(master, termios.TIOCSWINSZ, size)
saved = termios.tcgetattr(0)
tty.setraw(0)
decode = codecs.getincrementaldecoder("cp437")()
try:
    while True:
        ready, _, _ = select.select([master, 0], [], [])
        if master in ready:
            try:
                data = os.read(master, 4096)
            except OSError:
                break
            if not data:
                break
            os.write(1, decode.decode(data).encode("utf-8"))
        if 0 in ready:
            os.write(master, os.read(0, 1024))
finally:
    termios.tcsetattr(0, termios.TCSADRAIN, saved)
    os.waitpid(pid, 0)
