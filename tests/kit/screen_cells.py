"""A BBS screen (.ANS) read back by pyte, a terminal emulator of its own,
as a caller's terminal of ROWS x 80 would show it: the bytes up to the
SAUCE record's end-of-file byte, code page 437, one line a row of cells,
each cell GGFB in hex (the character's code page 437 byte, its PC
foreground colour 0-15, bold as the bright half, and its background 0-7).

    python3 screen_cells.py FILE ROWS
"""
import sys

import pyte

# The SGR colours' names in pyte, in ANSI order (red 1, green 2, blue 4).
ANSI = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


def pc_colour(name, default):
    if name == "default":
        return default
    ansi = ANSI.index(name)
    return (ansi & 1) << 2 | (ansi & 2) | (ansi & 4) >> 2


def main():
    path, rows = sys.argv[1], int(sys.argv[2])
    data = open(path, "rb").read()
    data = data[: data.index(b"\x1a")] if b"\x1a" in data else data
    screen = pyte.Screen(80, rows)
    pyte.Stream(screen).feed(data.decode("cp437"))
    for y in range(rows):
        line = screen.buffer[y]
        cells = []
        for x in range(80):
            c = line[x]
            glyph = c.data.encode("cp437")[0] if c.data else 0x20
            foreground = pc_colour(c.fg, 7) | (8 if c.bold else 0)
            cells.append("%02x%x%x" % (glyph, foreground, pc_colour(c.bg, 0)))
        print("".join(cells))


main()
