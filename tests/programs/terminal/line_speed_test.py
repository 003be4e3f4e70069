"""vorlanmere-term to a caller behind a line of 2400, 9600 and 33 600 bps,
the caller's screen decoded by pyte (caller.py): the picture whole soon
after its bytes can pass the line, the banner's letters in order in the
band's row, the notice whole, the run's time kept, and nothing sent that
the caller's screen already shows. Each case plays the program twice at
once, on the line and unpaced (the reference, in the same run).

    line_speed_test.py PROGRAM BANNER_TXT CASE
"""
import os
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import caller  # noqa: E402

PROGRAM = BANNER = None
COLUMNS, BAND_ROW = caller.COLUMNS, 2   # the band's row of cells on the 80 x 25 grid


def both(mode, bps, key_at, sixel_terminal=False, args=None):
    """The run on the line and the unpaced one, side by side."""
    runs = {}

    def one(name, line):
        if args is not None:
            runs[name] = caller.caller_run(PROGRAM, args + (["--bps", str(line)] if line else []), key_at,
                                           sixel=sixel_terminal, timeout=240)
        else:
            runs[name] = caller.call(PROGRAM, mode, line, key_at, timeout=240)

    threads = [threading.Thread(target=one, args=("line", bps)), threading.Thread(target=one, args=("free", 0))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return runs["line"], runs["free"]


class cp437_caller(unittest.TestCase):
    def check(self, bps, key_at, after_reveal):
        """The run at `bps` with a key at `key_at`: its picture whole at most
        `after_reveal` seconds after the unpaced run's reveal ends."""
        line, free = both("cp437", bps, key_at)
        self.assertEqual(line.status, 0, line.summary)
        ref = caller.reference(free, False, key_at)
        whole = caller.time_to_whole(line, ref, False, key_at - 0.1)
        self.assertIsNotNone(whole, f"the picture never whole by the key at {key_at} s")
        self.assertLessEqual(whole, ref.reveal_end + after_reveal, "the picture whole late")
        # The run ends with the advert's clock, give or take the notice's bytes.
        self.assertLess(line.ended - free.ended, 1.0 if bps >= 33600 else 12.0)
        self.assertEqual(line.screens([line.ended + 1], False)[0][1], ref.notice, "the notice is not whole")
        return line, ref, whole

    def first_letters(self, run, times):
        """The first of `times` at which the band's row shows a letter."""
        for (at, screen) in run.characters(times, False):
            if any(c.isalnum() for c in screen[BAND_ROW]):
                return at
        return None

    def band_letters(self, run, times):
        """The band's row at `times`: each a piece of the scroll text, in
        order, newest at the right (or, caught while the line is drawing
        it, the next step's letters up to the cursor and the last step's
        after); and how many differ from the one before."""
        text = caller.scroll_text(BANNER, False)
        rows = [screen[BAND_ROW] for _, screen in run.characters(times, False)]
        for at, row in zip(times, rows):
            # The band's colour where no letter stands may be drawn in
            # blocks of that colour: they look as spaces do.
            letters = "".join(" " if c in "\u2580\u2584\u2588" else c for c in row).strip()
            self.assertTrue(letters, f"no letters in the band's row at {at} s")
            in_order = letters in text or any(
                letters[:i] in text and letters[i:] in text for i in range(1, len(letters)))
            self.assertTrue(in_order, f"the band's row at {at} s: {row!r}")
        return sum(1 for a, b in zip(rows, rows[1:]) if a != b)

    def test_at_33600_the_picture_is_whole_within_2_s_of_the_reveal_and_the_banner_readable(self):
        line, ref, _ = self.check(33600, 8.0, after_reveal=2.0)
        # Several moves a second, in the row's letters.
        times = [5.0 + 0.1 * i for i in range(25)]
        self.assertGreater(self.band_letters(line, times), 10)

    def test_at_9600_the_picture_is_whole_once_its_bytes_have_passed_then_the_banner_moves(self):
        # About 8 KB of picture: some 9 s of the line after the reveal.
        line, ref, whole = self.check(9600, 20.0, after_reveal=12.0)
        # The band's row turns to letters once the still picture's cells are
        # sent, a moment after them on a busy machine: within 3 s. Its first
        # letters are those read while the line was still busy, and a second
        # on they have scrolled out of the row.
        start = self.first_letters(line, [whole + 0.25 * i for i in range(13)])
        self.assertIsNotNone(start, f"no letters in the band's row within 3 s of the whole picture at {whole} s")
        times = [start + 1 + 0.25 * i for i in range(16)]
        self.assertGreater(self.band_letters(line, times), 4)

    def test_at_2400_nothing_is_sent_twice_and_the_picture_arrives_for_a_caller_who_waits(self):
        key_at = 50.0
        line, ref, _ = self.check(2400, key_at, after_reveal=39.0)
        # No character is sent to a cell that shows it already (a cleared
        # screen is not written over in spaces), and once the notice is
        # whole nothing more is drawn (it is never cleared and drawn again).
        written, redundant = line.writes(False)
        self.assertEqual(redundant, 0, f"{redundant} of {written} characters sent for nothing")
        times = [key_at + 0.25 * i for i in range(int((line.ended - key_at) * 4) + 1)] + [line.ended + 1]
        whole = next((at for at, screen in line.screens(times, False) if screen == ref.notice), None)
        self.assertIsNotNone(whole, "the notice never whole")
        self.assertEqual(line.writes(False, after=whole + 0.01)[0], 0, "the notice is drawn again")
        # The line is kept busy, never over-full: about 240 bytes a second.
        self.assertLess(line.bytes, 240 * line.ended * 1.02)


class other_modes(unittest.TestCase):
    def test_at_33600_each_mode_keeps_the_run_s_time(self):
        results = {}

        def one(mode):
            results[mode] = both(mode, 33600, 8.0)

        threads = [threading.Thread(target=one, args=(m,)) for m in ("sixel", "truecolor", "256")]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        for mode, (line, free) in results.items():
            self.assertEqual(line.status, 0, line.summary)
            self.assertLess(line.ended - free.ended, 1.0, mode)
        sixel_line = results["sixel"][0]
        self.assertIn("needs about", sixel_line.summary, "a forced mode the line cannot carry is told of")

    def test_auto_takes_no_mode_the_line_cannot_carry(self):
        line, free = both(None, 33600, 3.0, sixel_terminal=True, args=[])
        self.assertIn(b"\x1bP", free.output(), "unpaced, the sixel terminal gets sixels")
        self.assertNotIn(b"\x1bP", line.output())
        self.assertNotIn(b"38;2;", line.output())
        self.assertNotIn("needs about", line.summary)


if __name__ == "__main__":
    PROGRAM, BANNER = sys.argv[1], sys.argv[2]
    suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[3], sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
