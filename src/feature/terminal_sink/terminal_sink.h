// The console's output on the host's standard output.
//
// On the PC the closing notice stays on the screen for the shell; on a
// modern machine the advert's window goes away, so what the program
// writes through the console is also written to standard output, where
// it stays in the user's terminal. Bytes are code page 437 and become
// UTF-8: 10 is a new line, 13 is dropped (the terminal's new line already
// returns), 7 rings nothing, 8 steps back, every other byte is the
// character its PC glyph shows (179 │, 219 █, 1 ☺, ...).
//
// When the output is a terminal the attribute is carried as SGR colours
// (foreground, background, blink), reset before each new line so no
// colour bleeds into the terminal's fresh lines, and at the end. Anything
// else (a pipe, a file) gets plain UTF-8. A closed or broken output
// (EBADF, EPIPE, ...) is given up quietly: the advert runs on regardless,
// and SIGPIPE is held off for the write so it cannot end the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/console.h"

namespace hosts {

class terminal_sink : public pc::console_sink {
public:
    // Writes to `fd`; colour when it is a terminal.
    explicit terminal_sink(int fd = 1);
    ~terminal_sink() override;

    void write(const char* bytes, size_t count, uint8_t attribute) override;
    // Resets the colour and ends an unfinished line, so the shell's
    // prompt starts on a line of its own. Later writes are still taken.
    void finish();

    bool colour() const { return colour_; }
    // False once the output failed; nothing is written after that.
    bool working() const { return !broken_; }

private:
    void put(uint8_t byte, uint8_t attribute, std::string& out);
    void reset_colour(std::string& out);
    void send(const std::string& out);

    int fd_;
    bool colour_;
    bool broken_ = false;
    bool coloured_ = false;       // an SGR colour is in force
    uint8_t shown_attribute_ = 0;
    bool mid_line_ = false;
};

}  // namespace hosts
