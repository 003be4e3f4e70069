// The user's terminal, taken over for the run and always given back.
//
// Taking it: the settings of the terminal line (termios) are saved and
// it goes to raw mode (no echo, no line editing, no signals from keys:
// Ctrl+C is a key of the PC's, as in the window), and the host's opening
// sequence is written (the alternate screen, autowrap off, the cursor
// hidden). Giving it back writes the closing sequence (colours reset,
// autowrap and cursor on, the main screen) and puts the saved settings
// and the descriptors' flags back.
//
// Every way out gives it back: the end of the run, an exit signal
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT), a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT: given back, then the signal's own end), a stop by
// SIGTSTP (given back while stopped, taken again on SIGCONT), and exit()
// from anywhere. Giving back is done with async-signal-safe calls only,
// once, whichever comes first.
//
// The exit signals are those of every program here (feature/signals), with
// the terminal's rules: a signal only raises a flag
// (signals::exit_signal()), which the host looks at in its every call and
// ends the run there in order. A second signal, or three seconds without
// an answer, ends the program at once, the terminal given back, with
// status 128 + the signal. SIGHUP is a lost connection: the run ends with
// status 0 (the caller has gone), the closing bytes sent only as far as
// the line takes them at once (a terminal still there gets its screen).
// SIGPIPE is ignored: a lost reader shows as EPIPE from the write.
#pragma once

#include <string>

namespace terminal {

// Takes the terminal on `in` / `out`: raw mode when `in` is a terminal.
void take_terminal(int in, int out);
// Writes `opening` to the terminal taken, and keeps `closing` as what
// gives it back (both at most 255 bytes).
void draw_on_terminal(const std::string& opening, const std::string& closing);
// Gives the terminal back (once; later calls do nothing).
void give_back_terminal();
// The run lost its terminal (a closed connection, a failed write): giving
// back writes nothing more, only the settings are put back where that still works.
void terminal_lost();

// The exit signals (feature/signals, with the terminal given back when the
// program ends at once), the crash signals, SIGTSTP, SIGCONT, SIGWINCH.
void catch_signals();
// The terminal was resized (SIGWINCH) or resumed (SIGCONT) since the
// last call: the picture is to be fitted and drawn again.
bool take_resized();

}  // namespace terminal
