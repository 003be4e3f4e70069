#include "programs/terminal/capabilities.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "feature/signals/exit_signals.h"
#include "feature/signals/real_time.h"

namespace terminal {

namespace {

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
            if (s.count < 16 && s.values[s.count] < 100000) s.values[s.count] = s.values[s.count] * 10 + (b - '0');
            any = true;
        } else if (b == ';') {
            if (s.count < 16) ++s.count;
            any = true;
        } else if (b >= 0x40 && b <= 0x7E) {
            s.complete = true;
            s.length = i + 1;
            s.final = b;
            if (any && s.count < 16) ++s.count;
            return s;
        } else if (b < 0x20 || b > 0x7E || b >= 0x3C) {
            return s;   // not an answer of ours
        }
    }
    return s;
}

// Applies an answer; false when `s` is not one.
bool apply(const csi& s, terminal_facts& facts, bool& done) {
    if (s.final == 'c' && s.marker == '?') {
        facts.answered = true;
        for (int i = 0; i < s.count; ++i)
            if (s.values[i] == 4) facts.sixel = true;
        done = true;
        return true;
    }
    if (s.final == 't' && s.marker == 0 && s.count == 3) {
        const int what = s.values[0], a = s.values[1], b = s.values[2];
        if (what == 4) facts.height = a, facts.width = b;
        else if (what == 6) facts.cell_height = a, facts.cell_width = b;
        else if (what == 8) facts.rows = a, facts.columns = b;
        else return false;
        return true;
    }
    return false;
}

void system_sizes(int fd, terminal_facts& facts) {
    winsize w{};
    if (ioctl(fd, TIOCGWINSZ, &w) != 0) return;
    if (w.ws_col && w.ws_row) {
        facts.columns = w.ws_col;
        facts.rows = w.ws_row;
    }
    if (w.ws_xpixel && w.ws_ypixel && !facts.width) {
        facts.width = w.ws_xpixel;
        facts.height = w.ws_ypixel;
    }
}

}  // namespace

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
        terminal_facts seen = facts;
        if (take_answers(heard, seen, rest)) {
            typed.insert(typed.end(), rest.begin(), rest.end());
            facts = seen;
            break;
        }
        const double left = until - signals::real_time();
        pollfd p{in, POLLIN, 0};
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
    if (facts.width && facts.columns && !facts.cell_width) {
        facts.cell_width = facts.width / facts.columns;
        facts.cell_height = facts.height / facts.rows;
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

bool mode_from_name(const std::string& name, mode& m) {
    for (const mode candidate : {mode::automatic, mode::sixel, mode::truecolor, mode::colours_256,
                                 mode::colours_16, mode::cp437})
        if (name == mode_name(candidate)) {
            m = candidate;
            return true;
        }
    return false;
}

mode choose_mode(const terminal_facts& facts, const surroundings& where) {
    if (where.door || !where.terminal) return mode::cp437;
    if (facts.sixel && where.sixel_built) return mode::sixel;
    if (where.colorterm == "truecolor" || where.colorterm == "24bit") return mode::truecolor;
    if (where.term == "linux") return mode::colours_16;
    if (where.term.find("256") != std::string::npos) return mode::colours_256;
    if (facts.answered) return mode::colours_256;
    return where.utf8 ? mode::colours_16 : mode::cp437;
}

}  // namespace terminal
