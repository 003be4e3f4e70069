// vorlanmere-term under a pseudo-terminal of the test's own (pty_run.h),
// its bytes decoded into a screen (screen_model.h) and compared with the
// advert run on the headless host.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "advert/advert.h"
#include "board_names.h"
#include "file_folder.h"
#include "feature/headless/headless_host.h"
#include "base/cp437.h"
#include "pc/scan_out.h"
#include "pc/vga_timing.h"
#include "programs/terminal/banner_text.h"
#include "pty_run.h"
#include "../../feature/cells/screen_model.h"

namespace {

using test_support::pty_options;
using test_support::pty_run;
using test_support::screen_model;

const std::string program = TERMINAL_PROGRAM;
const std::string answers = "\x1b[8;24;64t\x1b[?62;22c";   // a VT220-like terminal, 64 x 24

double frame_time(uint64_t frame) { return static_cast<double>(pc::frame_drawn(frame)) * 1e-12; }

// The picture reduced to `width` x `height` as the documented rule says:
// each pixel the rounded mean of its box of the 320 x 200 picture.
std::vector<uint32_t> reduced(const pc::screen_image& image, int width, int height) {
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int x0 = x * 320 / width, x1 = (x + 1) * 320 / width;
            const int y0 = y * 200 / height, y1 = (y + 1) * 200 / height;
            uint32_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int k = 0; k < 3; ++k) sum[k] += image.pixels[static_cast<size_t>(sy * 320 + sx)] >> (16 - 8 * k) & 0xFF;
            const uint32_t n = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
            out.push_back((sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 | (sum[2] + n / 2) / n);
        }
    return out;
}

// The picture outside the banner's row: on a grid this coarse the band's
// row of cells (the one over its middle, picture row 22) shows the scroll
// text as characters, so its two half-rows are left out (set to 0) of
// the pictures compared. The picture's top is the grid's here.
std::vector<uint32_t> outside_band(std::vector<uint32_t> picture, int width, int height) {
    const int row = 22 * height / 200 / 2;
    for (int y = 2 * row; y < std::min(height, 2 * row + 2); ++y)
        std::fill_n(picture.begin() + y * width, width, 0u);
    return picture;
}

// The advert's mode 13h frames on the headless host, reduced, by frame
// (outside the banner's row): with no key, the first `seconds` of it.
std::map<std::vector<uint32_t>, std::vector<uint64_t>> headless_pictures(int width, int height, double seconds) {
    std::map<std::vector<uint32_t>, std::vector<uint64_t>> frames;
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    auto image = std::make_unique<pc::screen_image>();
    host.on_frame = [&](const pc::machine& m, uint64_t number) {
        if (m.mode() != 0x13) return;
        pc::scan_out(m, number, *image);
        frames[outside_band(reduced(*image, width, height), width, height)].push_back(number);
    };
    host.stop_at(static_cast<pc::picoseconds>(seconds * 1e12));
    headless::run_program(pc, host, run_advert);
    return frames;
}

// The text screen the advert leaves, its key pressed at `key_at` seconds.
pc::machine headless_end(double key_at) {
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    host.key_at(static_cast<pc::picoseconds>(key_at * 1e12), 0x1E61);
    headless::run_program(pc, host, run_advert);
    return pc;
}

// The picture in the half-block cells of a screen: `width` x `height`
// pixels from column `left`, outside the banner's row.
std::vector<uint32_t> picture_shown(const screen_model& s, int left, int width, int height) {
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(y % 2 ? s.lower(left + x, y / 2) : s.upper(left + x, y / 2));
    return outside_band(out, width, height);
}

// The frame an update shows: of the frames with its picture, the latest
// that was due by `sent` (when its bytes began to go); frames that look
// the same show the same banner.
uint64_t frame_shown(const std::vector<uint64_t>& candidates, double sent) {
    uint64_t best = candidates.front();
    for (const uint64_t f : candidates)
        if (frame_time(f) <= sent + 0.05) best = std::max(best, f);
    return best;
}

bool is_block(char32_t glyph) { return glyph == U' ' || glyph == U'▀' || glyph == U'▄' || glyph == U'█'; }
// The 16-colour halves of a block cell.
int upper_16(const test_support::model_cell& c) {
    return c.glyph == U'▀' || c.glyph == U'█' ? c.foreground_16 : c.background_16;
}
int lower_16(const test_support::model_cell& c) {
    return c.glyph == U'▄' || c.glyph == U'█' ? c.foreground_16 : c.background_16;
}

bool shows_picture(const screen_model& s) {
    for (int row = 0; row < s.rows(); ++row)
        for (int column = 0; column < s.columns(); ++column)
            if (s.at(column, row).glyph == U'▀') return true;
    return false;
}

struct update {
    double at;
    std::vector<uint32_t> picture;   // empty: no picture shown
    size_t bytes;                    // since the update before
};

// Each synchronized update of a run, in order, with the picture it left.
std::vector<update> updates_of(const pty_run& run, int columns, int rows, int left, int width, int height) {
    screen_model screen(columns, rows, true);
    std::vector<update> out;
    double now = 0;
    size_t bytes = 0, since = 0;
    screen.on_update = [&] {
        out.push_back({now, shows_picture(screen) ? picture_shown(screen, left, width, height) : std::vector<uint32_t>{},
                       bytes - since});
        since = bytes;
    };
    for (const auto& c : run.output()) {
        now = c.at;
        // One byte at a time: an update ends inside a chunk.
        for (const char b : c.bytes) {
            ++bytes;
            screen.feed(std::string(1, b));
        }
    }
    return out;
}

TEST(terminal_program, the_half_block_picture_is_the_headless_frame_reduced_to_the_grid) {
    // 64 x 24 cells of 1:2: the picture fills 64 x 48 half-cells.
    pty_options o;
    o.columns = 64;
    o.rows = 24;
    o.answers = answers;
    o.environment = {"COLORTERM=truecolor"};
    pty_run run(program, {}, o);
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    run.type("a");
    ASSERT_EQ(run.wait(10), 0) << run.standard_error();
    const auto frames = headless_pictures(64, 48, 6);
    const auto updates = updates_of(run, 64, 24, 0, 64, 48);
    int pictures = 0, after_reveal = 0;
    std::vector<double> offsets;
    for (const update& u : updates) {
        if (u.picture.empty() || u.at > 4.4) continue;   // the fade after the key is not in the headless run
        ++pictures;
        const auto found = frames.find(u.picture);
        ASSERT_NE(found, frames.end()) << "an update at " << u.at << " s shows no frame of the advert";
        const uint64_t frame = frame_shown(found->second, u.at);
        if (frame_time(frame) > 3.0) ++after_reveal;   // the banner has begun
        offsets.push_back(u.at - frame_time(frame));
    }
    EXPECT_GT(pictures, 100);
    EXPECT_GT(after_reveal, 20);
    // Real time kept on the advert's clock: every frame shown within a
    // little of its time from the first.
    const auto [low, high] = std::minmax_element(offsets.begin(), offsets.end());
    EXPECT_LT(*high - *low, 0.25);
}

TEST(terminal_program, a_terminal_that_answers_nothing_gets_the_classic_terminal_and_the_notice_cell_for_cell) {
    pty_options o;
    o.environment = {"LANG=C", "TERM=vt100"};
    pty_run run(program, {}, o);
    // The wait for answers is short: the DOS screen comes at once.
    ASSERT_TRUE(run.wait_for("C:\\>VORLAN", 2));
    // The picture within a few seconds; the bound is wide for a machine
    // busy with the rest of the suite.
    ASSERT_TRUE(run.wait_for("\xdf", 15)) << "no half-blocks in code page 437";
    run.type("a");
    ASSERT_EQ(run.wait(10), 0) << run.standard_error();
    const std::string all = run.all_output();
    EXPECT_EQ(all.find("\x1b[?1049h"), std::string::npos) << "a classic terminal has no alternate screen";
    screen_model screen(80, 25, false);
    screen.feed(all);
    const pc::machine end = headless_end(3);
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            const size_t at = static_cast<size_t>(2 * (row * 80 + column));
            const uint8_t character = end.text_memory()[at], attribute = end.text_memory()[at + 1];
            const auto& cell = screen.at(column, row);
            const char32_t glyph = character ? base::cp437_to_unicode(character) : U' ';
            if (is_block(glyph) && is_block(cell.glyph)) {
                // A space or a block looks as its two halves do, however drawn.
                const int foreground = attribute & 0x0F, background = attribute >> 4 & 0x07;
                EXPECT_EQ(upper_16(cell), glyph == U'▀' || glyph == U'█' ? foreground : background) << row << "," << column;
                EXPECT_EQ(lower_16(cell), glyph == U'▄' || glyph == U'█' ? foreground : background) << row << "," << column;
                continue;
            }
            EXPECT_EQ(cell.glyph, glyph) << row << "," << column;
            EXPECT_EQ(cell.foreground_16, attribute & 0x0F) << row << "," << column;
            EXPECT_EQ(cell.background_16, attribute >> 4 & 0x07) << row << "," << column;
        }
    EXPECT_EQ(screen.unknown, 0);
}

TEST(terminal_program, keys_end_the_banner_as_the_windows_do) {
    const struct {
        const char* name;
        std::string bytes;
    } keys[] = {{"a", "a"}, {"F1", "\x1bOP"}, {"F1 (VT)", "\x1b[11~"}, {"Up", "\x1b[A"}, {"Left", "\x1bOD"},
                {"Ctrl+C", "\x03"}, {"Escape", "\x1b"}};
    std::vector<std::thread> runs;
    std::vector<std::string> failures(std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i)
        runs.emplace_back([&, i] {
            pty_options o;
            o.answers = answers;
            pty_run run(program, {"--mode", "256"}, o);
            if (!run.wait_for("\xe2\x96\x80", 15)) return void(failures[i] = "no picture");
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));   // the banner runs
            run.type(keys[i].bytes);
            const int status = run.wait(8);
            if (status != 0) return void(failures[i] = "status " + std::to_string(status));
            if (run.all_output().find("Vorlanmere  ") == std::string::npos) failures[i] = "no closing notice";
        });
    for (auto& t : runs) t.join();
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(failures[i], "") << keys[i].name;
}

TEST(terminal_program, the_terminal_is_given_back_on_every_way_out) {
    const struct {
        const char* name;
        int signal;         // 0: a key ends the banner
        int status;
        bool closing_sent;  // a hang-up of a terminal still there (kill -HUP) gets it too
        int then = 0;       // a second signal at once: the program ends from the handler
    } ways[] = {
        {"the end", 0, 0, true},          {"SIGTERM", SIGTERM, 128 + SIGTERM, true},
        {"SIGINT", SIGINT, 128 + SIGINT, true}, {"SIGQUIT", SIGQUIT, 128 + SIGQUIT, true},
        {"SIGHUP", SIGHUP, 0, true},     {"a crash", SIGSEGV, 128 + SIGSEGV, true},
        {"stopped and resumed", SIGTSTP, 0, true},
        {"SIGINT, SIGTERM", SIGINT, 128 + SIGINT, true, SIGTERM}, {"SIGHUP, SIGTERM", SIGHUP, 0, true, SIGTERM},
    };
    std::vector<std::thread> runs;
    std::vector<std::string> failures(std::size(ways));
    for (size_t i = 0; i < std::size(ways); ++i)
        runs.emplace_back([&, i] {
            pty_options o;
            o.answers = answers;
            pty_run run(program, {"--mode", "truecolor"}, o);
            if (!run.wait_for("\x1b[?1049h", 3)) return void(failures[i] = "never started");
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            if (ways[i].signal == SIGTSTP) {
                run.signal(SIGTSTP);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                if (!test_support::same_modes(run.modes_now(), run.modes_before()))
                    return void(failures[i] = "not given back while stopped");
                run.signal(SIGCONT);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                if (test_support::same_modes(run.modes_now(), run.modes_before()))
                    return void(failures[i] = "not taken again on SIGCONT");
                run.type("a");
            } else if (ways[i].signal) {
                run.signal(ways[i].signal);
                if (ways[i].then) run.signal(ways[i].then);
            } else {
                run.type("a");
            }
            const int status = run.wait(8);
            // Of two signals at once, either may be the one taken first.
            if (status != ways[i].status && !(ways[i].then && status == 128 + ways[i].then))
                return void(failures[i] = "status " + std::to_string(status));
            if (!test_support::same_modes(run.modes_now(), run.modes_before())) return void(failures[i] = "modes changed");
            const std::string all = run.all_output();
            const size_t closing = all.rfind("\x1b[?1049l");
            if (ways[i].closing_sent && (closing == std::string::npos || all.find("\x1b[?25h", all.rfind("\x1b[?25l")) == std::string::npos))
                failures[i] = "the main screen and the cursor are not back";
        });
    for (auto& t : runs) t.join();
    for (size_t i = 0; i < std::size(ways); ++i) EXPECT_EQ(failures[i], "") << ways[i].name;
}

// The program started as a board starts a door: DOOR32.SYS written with
// `emulation` on its tenth line, a socket pair as standard input and
// output (the caller's end in `caller`), standard error a pipe (`errors`).
struct terminal_door : file_test::fresh_folder {
    pid_t pid = -1;
    int caller = -1, errors = -1;

    void start(const char* emulation) {
        std::ofstream(path("DOOR32.SYS")) << "2\r\n0\r\n115200\r\nTest board\r\n1\r\nJo Caller\r\njo\r\n10\r\n60\r\n"
                                          << emulation << "\r\n1\r\n";
        int line[2], error_pipe[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, line), 0);
        ASSERT_EQ(pipe(error_pipe), 0);
        const std::string door = path("DOOR32.SYS");
        pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            dup2(line[1], 0);
            dup2(line[1], 1);
            dup2(error_pipe[1], 2);
            close(line[0]);
            close(line[1]);
            execl(program.c_str(), program.c_str(), "--door", door.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(line[1]);
        close(error_pipe[1]);
        caller = line[0];
        errors = error_pipe[0];
    }

    // What standard error said (nothing, from a door on the caller's line).
    std::string said() {
        char buffer[4096];
        const ssize_t n = read(errors, buffer, sizeof buffer);
        close(errors);
        return std::string(buffer, static_cast<size_t>(std::max<ssize_t>(n, 0)));
    }
};

TEST_F(terminal_door, a_caller_who_hangs_up_ends_the_door_at_once_and_cleanly) {
    start("1");
    // The caller watches until the banner runs, then hangs up.
    std::string seen;
    const double until = test_support::seconds_now() + 4;
    while (test_support::seconds_now() < until) {
        char buffer[65536];
        const ssize_t n = recv(caller, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) seen.append(buffer, static_cast<size_t>(n));
        else usleep(5000);
    }
    close(caller);
    const double hung_up = test_support::seconds_now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0 && test_support::seconds_now() < hung_up + 5) usleep(5000);
    const double ended = test_support::seconds_now();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(ended - hung_up, 0.5);
    EXPECT_NE(seen.find("\xdf"), std::string::npos) << "the picture in code page 437 half-blocks";
    EXPECT_EQ(seen.find("\x1b[c"), std::string::npos) << "a caller's terminal is not asked";
    EXPECT_EQ(seen.find("\x1b[?1049h"), std::string::npos);
    EXPECT_EQ(files(), 1) << "nothing left behind but the drop file";
    EXPECT_EQ(said(), "");
}

TEST_F(terminal_door, a_caller_the_board_knows_as_plain_ascii_is_told_in_one_plain_line) {
    start("0");
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(caller, buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<size_t>(n));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(seen, "The Vorlanmere advert needs an ANSI terminal.\r\n");
    EXPECT_EQ(files(), 1);
    EXPECT_EQ(said(), "");
    close(caller);
}

}  // namespace

namespace {

TEST(terminal_program, a_33600_bps_line_is_never_given_more_than_it_carries_and_the_banner_keeps_the_clock) {
    // 16 x 6 cells: a small picture, so that the line has time for many
    // updates, in 24-bit colour, so that an update names its frame.
    pty_options o;
    o.columns = 16;
    o.rows = 6;
    o.answers = "\x1b[8;6;16t\x1b[?62;22c";
    pty_run run(program, {"--mode", "truecolor", "--bps", "33600"}, o);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    run.type("a");
    ASSERT_EQ(run.wait(30), 0) << run.standard_error();
    const std::string summary = run.standard_error();
    EXPECT_NE(summary.find("bytes;"), std::string::npos) << summary;

    // The budget: 3 360 bytes a second (ten bits a byte). The reader's
    // own lateness on a busy machine may crowd a little more into a
    // second it counts: 5 % (50 ms of the line) is allowed for it.
    const double budget = 33600 / 10.0 * 1.05;
    const auto chunks = run.output();
    size_t first = 0, in_window = 0, most = 0;
    for (size_t last = 0; last < chunks.size(); ++last) {
        in_window += chunks[last].bytes.size();
        while (chunks[last].at - chunks[first].at >= 1.0) in_window -= chunks[first++].bytes.size();
        most = std::max(most, in_window);
    }
    EXPECT_LE(static_cast<double>(most), budget);
    EXPECT_GT(static_cast<double>(most), 33600 / 10.0 * 0.8) << "the line is used";

    // An update is what the line carries until the next is due, so one
    // may leave the screen part old, part new (the reveal changes every
    // cell at every step, the eyes' colours nearly every frame). The clock
    // shows in the banner's row, the scroll text as characters on a grid
    // this small: each update that changes its letters arrives when the
    // frame that first showed them is due and its bytes have passed the
    // line, never later.
    std::vector<std::pair<double, std::u32string>> steps;   // when each text first shows, on the headless run
    {
        pc::machine pc{dos_program_name};
        headless::headless_host host;
        terminal::banner_reader reader;
        host.on_frame = [&](const pc::machine& m, uint64_t number) {
            if (m.mode() != 0x13) return;
            reader.read(m);
            const std::string& t = reader.text();
            std::u32string last;
            for (size_t i = t.size() > 16 ? t.size() - 16 : 0; i < t.size(); ++i)
                last += base::cp437_to_unicode(static_cast<uint8_t>(t[i]));
            last.insert(0, 16 - last.size(), U' ');
            if (steps.empty() || steps.back().second != last) steps.push_back({frame_time(number), last});
        };
        host.stop_at(static_cast<pc::picoseconds>(11e12));
        headless::run_program(pc, host, run_advert);
    }
    screen_model screen(16, 6, true);
    std::vector<double> offsets;
    std::u32string shown;
    double now = 0;
    size_t bytes = 0, since = 0;
    screen.on_update = [&] {
        std::u32string row;
        for (int column = 0; column < 16; ++column) row += screen.at(column, 0).glyph;
        const size_t sent = bytes - since;
        since = bytes;
        if (row == shown || now < 4.0 || now > 9.9) return;
        shown = row;
        const auto found = std::find_if(steps.begin(), steps.end(), [&](const auto& st) { return st.second == row; });
        ASSERT_NE(found, steps.end()) << "the banner's row at " << now << " s shows no step of the advert's";
        offsets.push_back(now - static_cast<double>(sent) / (33600 / 10.0) - found->first);
    };
    for (const auto& c : run.output()) {
        now = c.at;
        for (const char b : c.bytes) {   // one byte at a time: an update ends inside a chunk
            ++bytes;
            screen.feed(std::string(1, b));
        }
    }
    EXPECT_GT(offsets.size(), 10u);
    const auto [low, high] = std::minmax_element(offsets.begin(), offsets.end());
    EXPECT_LT(*high - *low, 0.25);
}

}  // namespace

namespace {

TEST(terminal_program, a_resized_terminal_gets_the_picture_fitted_again) {
    pty_options o;
    o.columns = 64;
    o.rows = 24;
    o.answers = answers;
    pty_run run(program, {"--mode", "truecolor"}, o);
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    const size_t before = run.all_output().size();
    run.resize(32, 12);   // SIGWINCH
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    run.type("a");
    ASSERT_EQ(run.wait(10), 0) << run.standard_error();
    // Decoded from the resize on, on the new grid: the screen is cleared
    // and drawn whole, then kept, each update a frame at 32 x 24.
    const std::string all = run.all_output();
    const size_t redraw = all.find("\x1b[H\x1b[2J", before);
    ASSERT_NE(redraw, std::string::npos) << "no redraw after the resize";
    screen_model screen(32, 12, true);
    const auto frames = headless_pictures(32, 24, 6);
    int matched = 0;
    screen.on_update = [&] {
        if (!shows_picture(screen)) return;
        EXPECT_NE(frames.find(picture_shown(screen, 0, 32, 24)), frames.end());
        ++matched;
    };
    // From the update that redraws, up to the key typed at 4.5 s.
    size_t offset = 0, begin = all.rfind("\x1b[?2026h", redraw);
    for (const auto& c : run.output()) {
        const size_t next = offset + c.bytes.size();
        if (c.at < 4.4 && next > begin) screen.feed(c.bytes.substr(offset > begin ? 0 : begin - offset));
        offset = next;
    }
    EXPECT_GT(matched, 10);
}

}  // namespace
