/*
 * Finds out what a terminal can do and picks the drawing mode for it. ask_terminal() sends the
 * queries and gathers the answers into terminal_facts, handing other bytes back as typed input.
 * choose_mode() derives the richest mode from those facts and the surroundings, then within_line()
 * steps down towards what the line's speed can carry. Sizes pass through bounded(), and 0 stands
 * for an unknown one.
 */
#include "programs/terminal/capabilities.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "feature/signals/exit_signals.h"
#include "feature/signals/real_time.h"

namespace terminal {

namespace {

// One parsed control sequence; while complete is false the other fields may be half filled and
// mean nothing.
struct csi {
    bool complete = false;
    size_t length = 0;   // bytes from ESC to the final byte
    char marker = 0;     // a private marker: ? > < =
    uint8_t final = 0;
    int values[16] = {};
    int count = 0;
};

// The CSI sequence at the start of `bytes` (which begins with ESC [).
csi read_csi(std::span<const uint8_t> bytes) {
    csi s;
    size_t i = 2;
    if (i < bytes.size() && bytes[i] >= '<' && bytes[i] <= '?') s.marker = static_cast<char>(bytes[i++]);
    bool any = false;
    for (; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        if (b >= '0' && b <= '9') {
            // A value that has reached 100000 takes no more digits, so it stays below 1000000 and
            // cannot overflow. Parameters after the sixteenth are dropped.
            if (s.count < 16 && s.values[s.count] < 100000) s.values[s.count] = s.values[s.count] * 10 + (b - '0');
            any = true;
        } else if (b == ';') {
            if (s.count < 16) ++s.count;
            any = true;
        } else if (b >= 0x40 && b <= 0x7E) {
            s.complete = true;
            s.length = i + 1;
            s.final = b;
            // The last parameter has no semicolon behind it and is counted here: 8;24;80 passes
            // two semicolons and ends with a count of 3.
            if (any && s.count < 16) ++s.count;
            return s;
        } else if (b < 0x20 || b > 0x7E || b >= 0x3C) {
            return s;   // not an answer of ours
        }
    }
    // The bytes ran out first; the caller may try again when more have come.
    return s;
}

// Applies an answer; false when `s` is not one.
bool apply(const csi& s, terminal_facts& facts, bool& done) {
    // The device attributes answer, where a 4 among the values means sixel graphics. It ends the
    // wait in ask_terminal(), so a size report that arrives in a later read is not taken.
    if (s.final == 'c' && s.marker == '?') {
        facts.answered = true;
        for (int i = 0; i < s.count; ++i)
            if (s.values[i] == 4) facts.sixel = true;
        done = true;
        return true;
    }
    if (s.final == 't' && s.marker == 0 && s.count == 3) {
        using cells::largest_cell_pixels, cells::largest_columns, cells::largest_rows;
        // Reports give the height before the width: 8;24;80 is 24 rows of 80 columns.
        const int what = s.values[0], a = s.values[1], b = s.values[2];
        // Every size within what a real terminal can be.
        constexpr int most_width = largest_columns * largest_cell_pixels, most_height = largest_rows * largest_cell_pixels;
        if (what == 4) facts.height = bounded(a, most_height), facts.width = bounded(b, most_width);
        else if (what == 6) facts.cell_height = bounded(a, largest_cell_pixels), facts.cell_width = bounded(b, largest_cell_pixels);
        else if (what == 8) facts.rows = bounded(a, largest_rows), facts.columns = bounded(b, largest_columns);
        else return false;
        return true;
    }
    return false;
}

// The system's rows and columns replace those already known, but its pixel size only fills a gap.
// A pair with a zero in it is ignored, and a failed call leaves the facts alone.
void system_sizes(int fd, terminal_facts& facts) {
    winsize w{};
    if (ioctl(fd, TIOCGWINSZ, &w) != 0) return;
    if (w.ws_col && w.ws_row) {
        facts.columns = bounded(w.ws_col, cells::largest_columns);
        facts.rows = bounded(w.ws_row, cells::largest_rows);
    }
    if (w.ws_xpixel && w.ws_ypixel && !facts.width) {
        facts.width = bounded(w.ws_xpixel, cells::largest_columns * cells::largest_cell_pixels);
        facts.height = bounded(w.ws_ypixel, cells::largest_rows * cells::largest_cell_pixels);
    }
}

}  // namespace

int bounded(long long size, int largest) {
    if (size <= 0) return 0;
    return size > largest ? largest : static_cast<int>(size);
}

// Applies the answers in `bytes` to the facts and appends everything else to `rest` in order. An
// arrow key, ESC [ A, parses whole but is no answer, so it is kept. An unfinished sequence goes to
// `rest` too, which is why ask_terminal() parses again from the start when more arrives.
bool take_answers(std::span<const uint8_t> bytes, terminal_facts& facts, std::vector<uint8_t>& rest) {
    bool done = false;
    size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            const csi s = read_csi(bytes.subspan(i));
            if (s.complete && apply(s, facts, done)) {
                i += s.length;
                continue;
            }
        }
        rest.push_back(bytes[i++]);
    }
    return done;
}

terminal_facts ask_terminal(int in, int out, double timeout, std::vector<uint8_t>& typed) {
    terminal_facts facts;
    system_sizes(out, facts);
    const std::string queries = capability_queries;
    if (::write(out, queries.data(), queries.size()) != static_cast<ssize_t>(queries.size())) return facts;
    std::vector<uint8_t> heard;
    const double until = signals::real_time() + timeout;
    for (;;) {
        std::vector<uint8_t> rest;
        // Each round parses all that was heard into copies, so an answer split over two reads is
        // joined and no typed byte is delivered twice.
        terminal_facts seen = facts;
        if (take_answers(heard, seen, rest)) {
            typed.insert(typed.end(), rest.begin(), rest.end());
            facts = seen;
            break;
        }
        const double left = until - signals::real_time();
        pollfd p{in, POLLIN, 0};
        // The added millisecond keeps a remainder below 1 ms from becoming a poll of 0 that spins.
        // After EINTR revents is still 0, so the loop goes round and checks the deadline and the
        // exit signal again.
        if (left <= 0 || signals::exit_signal() || (poll(&p, 1, static_cast<int>(left * 1000) + 1) < 0 && errno != EINTR)) {
            take_answers(heard, facts, typed);   // the window reports that came, if any
            break;
        }
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        uint8_t buffer[256];
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n <= 0) {
            take_answers(heard, facts, typed);
            break;
        }
        heard.insert(heard.end(), buffer, buffer + n);
    }
    // The system's idea of the size is the one SIGWINCH keeps up to date.
    system_sizes(out, facts);
    // With no cell size reported it is worked out from the whole: 800 pixels over 80 columns make
    // cells 10 wide.
    if (facts.width && facts.columns && facts.rows && !facts.cell_width) {
        facts.cell_width = bounded(facts.width / facts.columns, cells::largest_cell_pixels);
        facts.cell_height = bounded(facts.height / facts.rows, cells::largest_cell_pixels);
    }
    return facts;
}

const char* mode_name(mode m) {
    switch (m) {
    case mode::automatic: return "auto";
    case mode::sixel: return "sixel";
    case mode::truecolor: return "truecolor";
    case mode::colours_256: return "256";
    case mode::colours_16: return "16";
    case mode::cp437: return "cp437";
    }
    return "auto";
}

// Compares with mode_name(), so both directions share one spelling; an unknown name leaves `m`
// untouched.
bool mode_from_name(const std::string& name, mode& m) {
    for (const mode candidate : {mode::automatic, mode::sixel, mode::truecolor, mode::colours_256,
                                 mode::colours_16, mode::cp437})
        if (name == mode_name(candidate)) {
            m = candidate;
            return true;
        }
    return false;
}

namespace {

// `name` is `family` or one of its variants (family-something).
bool of_family(const std::string& name, std::string_view family) {
    // The dash keeps longer names apart: xterm-256color belongs to xterm, xtermite does not.
    return name.starts_with(family) && (name.size() == family.size() || name[family.size()] == '-');
}

// The VT100 and its kin of the same years: text, no colours, no second screen.
bool vt_terminal(const std::string& term) {
    return of_family(term, "vt52") || of_family(term, "vt100") || of_family(term, "vt102");
}

}  // namespace

// Judges by the name alone, and the order matters: xterm-kitty must match the first list before
// the xterm family would make it 16 colours. xterm-256color gives 256 colours, plain xterm 16, and
// an unknown or empty name cp437.
mode caller_mode(const std::string& type) {
    constexpr std::string_view direct[] = {"xterm-kitty", "alacritty", "wezterm", "foot", "contour", "iterm2"};
    constexpr std::string_view unicode[] = {"xterm", "screen", "tmux", "rxvt", "rxvt-unicode", "putty", "linux",
                                            "gnome", "konsole", "vte", "mlterm", "st", "kitty", "eterm"};
    for (const std::string_view d : direct)
        if (of_family(type, d)) return mode::truecolor;
    if (type.find("direct") != std::string::npos || type.find("truecolor") != std::string::npos) return mode::truecolor;
    for (const std::string_view u : unicode)
        if (of_family(type, u)) return type.find("256") != std::string::npos ? mode::colours_256 : mode::colours_16;
    return mode::cp437;
}

// For a door, or without a terminal, the caller's type decides and where.term is not consulted.
bool plain_text_only(const terminal_facts& facts, const surroundings& where) {
    if (where.door || !where.terminal) return facts.caller_type == "dumb";
    return where.term == "dumb";
}

bool has_alternate_screen(const surroundings& where, bool gnu_screen) {
    const std::string& t = where.term;
    return !(of_family(t, "linux") || t == "dumb" || vt_terminal(t) || gnu_screen);
}

namespace {

// Bits a second for a whole picture in two seconds at 80 x 25 cells of
// 8 x 16 pixels (ten bits a byte on the line).
constexpr uint32_t sixel_speed = 760000, truecolor_speed = 235000, colours_256_speed = 80000,
                   colours_16_speed = 33600;
constexpr uint64_t reference_cells = 80 * 25;

// Multiplies before dividing to keep the fraction, and caps at 32 bits. 160 x 50 cells are four
// times the reference, so truecolor needs 940000 there.
uint32_t scaled(uint32_t speed, uint64_t size, uint64_t reference) {
    return static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, speed * size / reference));
}

}  // namespace

// Unknown sizes count as 80 x 25 cells of 8 x 16 pixels. cp437 and automatic give 0, a need that
// any line meets.
uint32_t least_line_speed(mode m, const terminal_facts& facts) {
    const uint64_t cells = facts.columns > 0 && facts.rows > 0
                               ? static_cast<uint64_t>(facts.columns) * static_cast<uint64_t>(facts.rows)
                               : reference_cells;
    switch (m) {
    case mode::sixel: {
        // The sixel picture grows with the text area's pixels.
        const uint64_t cell = facts.cell_width > 0 && facts.cell_height > 0
                                  ? static_cast<uint64_t>(facts.cell_width) * static_cast<uint64_t>(facts.cell_height)
                                  : 8 * 16;
        return scaled(sixel_speed, cells * cell, reference_cells * 8 * 16);
    }
    case mode::truecolor: return scaled(truecolor_speed, cells, reference_cells);
    case mode::colours_256: return scaled(colours_256_speed, cells, reference_cells);
    case mode::colours_16: return scaled(colours_16_speed, cells, reference_cells);
    case mode::cp437:
    case mode::automatic: break;
    }
    return 0;
}

// Each step can hand on to the next, so the order must run from rich to plain; a speed of 0 means
// no limit. At 115200 and 80 x 25 cells, truecolor (235000) is too much and 256 colours (80000)
// fit. colours_16 is the floor, even on a slower line.
mode within_line(mode richest, mode without_sixel, const terminal_facts& facts, uint32_t bits_per_second) {
    mode m = richest;
    const auto carried = [&](mode candidate) {
        return bits_per_second == 0 || least_line_speed(candidate, facts) <= bits_per_second;
    };
    if (m == mode::sixel && !carried(m)) m = without_sixel == mode::sixel ? mode::truecolor : without_sixel;
    if (m == mode::truecolor && !carried(m)) m = mode::colours_256;
    if (m == mode::colours_256 && !carried(m)) m = mode::colours_16;
    return m;
}

namespace {

// The first match wins. The Linux console and the VT100 kin are settled before the test of
// `answered`, which would otherwise raise them to 256 colours.
mode richest_mode(const terminal_facts& facts, const surroundings& where) {
    if (where.door || !where.terminal) return facts.caller_type.empty() ? mode::cp437 : caller_mode(facts.caller_type);
    if (facts.sixel && where.sixel_built) return mode::sixel;
    if (where.colorterm == "truecolor" || where.colorterm == "24bit") return mode::truecolor;
    if (where.term == "linux") return mode::colours_16;
    if (vt_terminal(where.term)) return where.utf8 ? mode::colours_16 : mode::cp437;
    if (where.term.find("256") != std::string::npos) return mode::colours_256;
    if (facts.answered) return mode::colours_256;
    return where.utf8 ? mode::colours_16 : mode::cp437;
}

}  // namespace

mode choose_mode(const terminal_facts& facts, const surroundings& where) {
    const mode richest = richest_mode(facts, where);
    if (where.bits_per_second == 0 || richest != mode::sixel)
        return within_line(richest, richest, facts, where.bits_per_second);
    // The terminal is rated again as if it had no sixels, to find its own next best mode:
    // xterm-256color without a COLORTERM falls back to 256 colours, even where the line could
    // carry truecolor.
    terminal_facts no_sixels = facts;
    no_sixels.sixel = false;
    return within_line(richest, richest_mode(no_sixels, where), facts, where.bits_per_second);
}

}  // namespace terminal
