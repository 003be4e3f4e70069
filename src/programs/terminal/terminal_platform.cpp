// vorlanmere-term's start and end around the advert: the command line,
// the drop file of a door, the terminal taken and asked what it shows,
// the machine and the terminal host on it; at the end the last screen,
// the terminal given back, and what was sent.
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/played_board.h"
#include "display/platform.h"
#include "board_names.h"
#include "feature/command_line/command_line.h"
#include "feature/names/program_names.h"
#include "feature/signals/exit_signals.h"
#include "programs/terminal/door_file.h"
#include "programs/terminal/options.h"
#include "programs/terminal/terminal_host.h"
#include "programs/terminal/terminal_program.h"
#include "programs/terminal/terminal_state.h"
#include "feature/terminal_sink/terminal_sink.h"
#include "feature/signals/real_time.h"
#include "programs/terminal/door_handle.h"
#include "programs/terminal/notice_text.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

#ifndef VORLANMERE_VERSION
#define VORLANMERE_VERSION "unknown"
#endif

namespace {

// How long a terminal is given to answer the questions at start.
constexpr double answer_wait = 0.25;
// How long a telnet caller is given to tell its terminal's type; once it
// has, how much longer its window's size may take.
constexpr double type_wait = 0.5;
constexpr double size_wait = 0.1;
// How long the notice of a run cut short may take on the line.
constexpr double notice_time = 2;
// A caller's time left ends the banner this much before it is up, so
// that the notice shows and the door is back in time.
constexpr double time_left_margin = 5;

// What the console writes, kept to be written again on the terminal's
// main screen when the alternate one goes away with the notice on it.
class console_log : public pc::console_sink {
public:
    void write(const char* bytes, size_t count, uint8_t attribute) override {
        writes.push_back({std::string(bytes, count), attribute});
    }
    struct entry {
        std::string bytes;
        uint8_t attribute;
    };
    std::vector<entry> writes;
};

struct terminal_program {
    pc::machine pc{dos_program_name};
    std::unique_ptr<terminal::terminal_host> host;
    console_log notice;
    int out = 1;
    bool alternate_screen = false;
    bool door = false;
    bool utf8 = false;   // the mode's characters are UTF-8
    bool ended = false;
    bool closed = false;
};

terminal_program* program = nullptr;

[[noreturn]] void end_run(int status) { throw pc::run_stopped{status}; }

// vorlanmere-term, or in a board's build the board's name for it.
std::string program_name() { return program_names::named("vorlanmere-term"); }

terminal::options read_options(int argc, char** argv) {
    const auto o = terminal::parse_options(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
    switch (o.what) {
    case terminal::options::action::help:
        end_run(cli::answer(program_name(), program_names::named(terminal::usage_text())));
    case terminal::options::action::version:
        end_run(cli::answer(program_name(), program_name() + " " VORLANMERE_VERSION "\n"));
    case terminal::options::action::error:
        std::fputs(cli::refusal(program_name(), o.error).c_str(), stderr);
        end_run(cli::refused_status);
    case terminal::options::action::run:
        break;
    }
    return o;
}

bool is_socket(int fd) {
    struct stat s {};
    return fstat(fd, &s) == 0 && S_ISSOCK(s.st_mode);
}

bool same_file(int a, int b) {
    struct stat sa {}, sb {};
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool utf8_locale() {
    std::setlocale(LC_CTYPE, "");
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
    return codeset == "UTF-8" || codeset == "utf8";
}

[[noreturn]] void refuse_line(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_name().c_str(), why.c_str());
    end_run(1);
}

// The door's line: the handle of the drop file, checked for what line 1
// says it is (comm type 0 is the terminal of standard input and output).
void door_line(const std::string& path, const terminal::door_facts& door, int& in, int& out) {
    if (door.comm_type == 0) return;
    std::string error;
    if (!terminal::check_door_handle(door.comm_type, door.handle, error)) refuse_line(path + ": " + error);
    in = out = door.handle;
}

// A caller whose terminal the board knows as plain ASCII would see the
// picture's escape sequences and code page 437 bytes as garbage: told so in
// one plain line instead, and the door ends as if the advert had played.
[[noreturn]] void ascii_caller(int out) {
    std::string board(program_names::build_names().board);
    const bool ascii = std::all_of(board.begin(), board.end(), [](char c) { return c >= ' ' && c <= '~'; });
    const std::string line = "The " + (ascii ? board + " " : std::string()) + "advert needs an ANSI terminal.\r\n";
    (void)!::write(out, line.data(), line.size());
    end_run(0);
}

std::string opening_for(bool alternate_screen) {
    std::string s = alternate_screen ? "\x1b[?1049h" : "";
    return s + "\x1b[?7l\x1b[?25l";
}

std::string closing_for(terminal::mode m, bool alternate_screen) {
    std::string s = terminal::encoding_for(m).synchronized ? "\x1b[?2026l" : "";
    s += "\x1b[0m\x1b[?7h\x1b[?25h";
    if (alternate_screen) s += "\x1b[?1049l";
    return s;
}

void say(const std::string& message) {
    if (program && program->door && same_file(STDERR_FILENO, program->out)) return;
    std::fprintf(stderr, "%s: %s\n", program_name().c_str(), message.c_str());
}

// The run was ended by a signal before the advert's own end; a hang-up
// leaves no one to show the notice to.
bool cut_short() {
    const int sig = signals::exit_signal();
    return program && program->host && !program->ended && sig != 0 && sig != SIGHUP && !program->host->output_error();
}

std::string grouped(uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

}  // namespace

namespace terminal {

void close_terminal_program() {
    if (!program || !program->host || program->closed) {
        give_back_terminal();
        return;
    }
    program->closed = true;
    const bool lost = program->host->lost();
    // Ended by a signal mid-picture, on the screen the caller keeps: it is
    // left as at the end, the notice on it and the cursor below.
    if (!lost && !program->alternate_screen && cut_short())
        program->host->send_last(terminal::notice_on_screen(program->utf8 ? terminal::notice_characters::utf8
                                                                           : terminal::notice_characters::cp437),
                                 notice_time);
    give_back_terminal();
    if (const int error = program->host->output_error()) return say(std::string("standard output: ") + std::strerror(error));
    if (lost) return;
    if (program->alternate_screen && program->ended) {
        // The notice stays for the shell, as the PC left it for DOS.
        hosts::terminal_sink sink(program->out);
        for (const auto& w : program->notice.writes) sink.write(w.bytes.data(), w.bytes.size(), w.attribute);
        sink.finish();
    } else if (program->alternate_screen && cut_short()) {
        const std::string text = terminal::notice_as_text(terminal::notice_characters::utf8);
        (void)!::write(program->out, text.data(), text.size());
    }
    say("sent " + grouped(program->host->bytes_sent()) + " bytes; " + grouped(program->host->frames_shown()) +
        " of " + grouped(program->host->frames_made()) + " frames shown");
}

}  // namespace terminal

namespace {

// The line to the user: standard input and output, or a board's caller's
// as the drop file names it. A drop file that cannot be read, or a line
// that is not what it says, ends the run before a byte is written. True
// when the line is telnet.
bool open_line(const terminal::options& o, terminal::door_facts& door, int& in, int& out) {
    if (o.telnet) {
        std::string kind;
        if (!terminal::connected_stream_socket(STDIN_FILENO, kind))
            refuse_line("--telnet: standard input is " + kind + ", not the caller's connected socket");
        if (!same_file(STDIN_FILENO, STDOUT_FILENO))
            refuse_line("--telnet: standard output is not the socket of standard input");
    }
    if (o.door.empty()) return o.telnet;
    std::string error;
    if (!terminal::read_door_file(o.door, door, error)) refuse_line(error);
    door_line(o.door, door, in, out);
    if (door.emulation == 0 && o.shown_as == terminal::mode::automatic) ascii_caller(out);
    return o.telnet || door.comm_type == 2;
}

// Reads the caller's line for at most `seconds`, until `done`; what it
// answers goes back at once, its data is keys. False when the line ended.
template <typename until_done>
bool hear_caller(terminal::telnet_line& line, int in, int out, double seconds, std::vector<uint8_t>& typed,
                 until_done done) {
    std::string wire;
    const double until = signals::real_time() + seconds;
    for (;;) {
        if (done() || signals::exit_signal()) return true;
        const double left = until - signals::real_time();
        if (left <= 0) return true;
        pollfd p{in, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
        uint8_t buffer[512];
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n <= 0) return false;   // the host sees the end again and ends the run
        wire.clear();
        line.receive({buffer, static_cast<size_t>(n)}, typed, wire);
        if (!wire.empty() && ::write(out, wire.data(), wire.size()) < 0 && errno != EINTR) return false;
    }
}

// A telnet caller's line: the door's negotiation, then the caller's
// terminal type awaited a moment when the mode is the door's to choose,
// and the window's size when the mode draws to it (asked again of a
// caller that told it to the board only).
void open_telnet(terminal::telnet_line& line, int in, int out, terminal::mode forced, std::vector<uint8_t>& typed) {
    std::string wire;
    line.open(wire);
    if (::write(out, wire.data(), wire.size()) < 0) return;
    const bool automatic = forced == terminal::mode::automatic;
    const auto type_answered = [&] { return line.type_told() || line.type_refused(); };
    if (automatic && !hear_caller(line, in, out, type_wait, typed, type_answered)) return;
    const terminal::mode m = automatic ? terminal::caller_mode(line.terminal_type()) : forced;
    if (m == terminal::mode::cp437 || (automatic && !line.type_told())) return;
    const auto sized = [&] { return line.columns() != 0; };
    if (!hear_caller(line, in, out, size_wait, typed, sized)) return;
    wire.clear();
    if (!sized() && line.ask_size_again(wire) && ::write(out, wire.data(), wire.size()) > 0)
        hear_caller(line, in, out, size_wait, typed, sized);
}

// A terminal that shows plain text only gets the notice so, and the door
// ends as if the advert had played.
[[noreturn]] void plain_notice(int out, terminal::telnet_line* line, bool utf8) {
    std::string text = terminal::notice_as_text(line || !utf8 ? terminal::notice_characters::ascii
                                                             : terminal::notice_characters::utf8);
    std::string wire;
    if (line) line->send(text, wire);
    else wire = text;
    (void)!::write(out, wire.data(), wire.size());
    end_run(0);
}

// Seconds to press Enter for a caller that leaves the banner running:
// the idle limit, and the caller's time left before it runs out.
double key_after(const terminal::options& o, const terminal::door_facts& door, bool is_door) {
    double limit = o.idle_limit >= 0 ? o.idle_limit : (is_door ? terminal::door_idle_limit : 0);
    if (door.minutes_left) {
        const double left = std::max(0.01, *door.minutes_left * 60.0 - time_left_margin);
        limit = limit > 0 ? std::min(limit, left) : left;
    }
    return limit;
}

terminal::surroundings surroundings_of(int out, bool door) {
    terminal::surroundings where;
    where.terminal = isatty(out) == 1;
    where.utf8 = utf8_locale();
    where.door = door;
    where.term = env("TERM");
    where.colorterm = env("COLORTERM");
#ifdef VORLANMERE_SIXEL
    where.sixel_built = true;
#endif
    return where;
}

// A mode asked for that the line cannot carry is told of at the start,
// while the terminal is still the user's (its size as the system knows it).
void tell_slow_line(const terminal::options& o, uint32_t bps, int out) {
    if (o.shown_as == terminal::mode::automatic || bps == 0) return;
    terminal::terminal_facts size;
    winsize w{};
    if (ioctl(out, TIOCGWINSZ, &w) == 0 && w.ws_col && w.ws_row) {
        size.columns = terminal::bounded(w.ws_col, cells::largest_columns);
        size.rows = terminal::bounded(w.ws_row, cells::largest_rows);
        if (w.ws_xpixel && w.ws_ypixel) {
            size.cell_width = terminal::bounded(w.ws_xpixel / w.ws_col, cells::largest_cell_pixels);
            size.cell_height = terminal::bounded(w.ws_ypixel / w.ws_row, cells::largest_cell_pixels);
        }
    }
    const uint32_t needs = terminal::least_line_speed(o.shown_as, size);
    if (needs <= bps) return;
    say(std::string("--mode ") + terminal::mode_name(o.shown_as) + " needs about " + grouped(needs) +
        " bps to keep time; on " + grouped(bps) + " bps its picture comes whole late and its banner moves seldom "
        "(--mode auto takes one the line carries)");
}

// The mode asked for, or the one the terminal's answers and its
// surroundings choose.
terminal::mode mode_for(const terminal::options& o, const terminal::terminal_facts& facts,
                        const terminal::surroundings& where) {
    terminal::mode m = o.shown_as;
    if (m == terminal::mode::automatic) m = terminal::choose_mode(facts, where);
#ifndef VORLANMERE_SIXEL
    if (m == terminal::mode::sixel) m = terminal::mode::truecolor;   // built without sixels
#endif
    return m;
}

}  // namespace

void platform_start(int argc, char** argv) {
    const terminal::options o = read_options(argc, argv);
    // A folder the advert cannot play is told of before the terminal is touched.
    if (!o.board.empty() && !board::play_board_folder(o.board, program_name().c_str(), stderr)) end_run(2);
    terminal::door_facts door;
    int in = STDIN_FILENO, out = STDOUT_FILENO;
    const bool telnet = open_line(o, door, in, out);
    terminal::catch_signals();
    static terminal_program the_program;
    program = &the_program;
    program->out = out;
    program->door = !o.door.empty() || o.telnet;

    const uint32_t bps = o.bps_given || !program->door ? o.bits_per_second : door.line_speed;
    terminal::surroundings where = surroundings_of(out, program->door);
    where.bits_per_second = bps;
    tell_slow_line(o, bps, out);
    terminal::take_terminal(in, out);
    std::vector<uint8_t> typed;
    terminal::terminal_facts facts;
    // A board's caller is not asked: a classic terminal may show the
    // questions; nor is a terminal that shows text only.
    if (!where.door && where.terminal && !terminal::plain_text_only(facts, where))
        facts = terminal::ask_terminal(in, out, answer_wait, typed);
    std::shared_ptr<terminal::telnet_line> line;
    if (telnet) {
        line = std::make_shared<terminal::telnet_line>();
        open_telnet(*line, in, out, o.shown_as, typed);
        facts.caller_type = line->terminal_type();
        facts.columns = terminal::bounded(line->columns(), cells::largest_columns);
        facts.rows = terminal::bounded(line->rows(), cells::largest_rows);
    }
    if (signals::exit_signal()) end_run(signals::exit_status(signals::exit_signal()));
    if (o.shown_as == terminal::mode::automatic && terminal::plain_text_only(facts, where))
        plain_notice(out, line.get(), where.utf8);
    const terminal::mode m = mode_for(o, facts, where);

    program->utf8 = terminal::encoding_for(m).utf8;
    const bool gnu_screen = !env("STY").empty() && env("TMUX").empty();
    program->alternate_screen =
        where.terminal && !where.door && program->utf8 && terminal::has_alternate_screen(where, gnu_screen);
    terminal::draw_on_terminal(opening_for(program->alternate_screen), closing_for(m, program->alternate_screen));

    terminal::host_settings settings;
    settings.in = in;
    settings.out = out;
    settings.shown_as = m;
    settings.facts = facts;
    settings.bits_per_second = bps;
    // A door's input ends with its caller, whatever it is; so does a terminal's.
    settings.input_is_terminal = program->door || isatty(in) == 1 || is_socket(in);
    settings.telnet = line;
    settings.key_after = key_after(o, door, program->door);
    program->host = std::make_unique<terminal::terminal_host>(program->pc, settings);
    program->host->start(typed);
    program->pc.set_console_sink(&program->notice);
    program->pc.attach(program->host.get());
    pc::bind_platform(&program->pc);
    program->pc.start_program();
}

int platform_exit() {
    program->pc.set_console_sink(nullptr);
    program->host->finish();
    program->ended = true;
    pc::bind_platform(nullptr);
    program->pc.attach(nullptr);
    if (!program->alternate_screen) {
        // The shell's (or the board's) next line goes below the notice, as
        // DOS's prompt would.
        const std::string below = "\x1b[0m\x1b[" + std::to_string(program->pc.cursor_row() + 2) + ";1H";
        program->host->send_last(below, notice_time);
    }
    return 0;
}
