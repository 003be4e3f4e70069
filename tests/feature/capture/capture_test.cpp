// Frames as the recorder captures them, and the timeline it reads off a
// run of the advert.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "feature/capture/frame_capture.h"
#include "feature/recording/timeline.h"

namespace {

// Captures every frame twice, reusing still text screens and not, and
// checks both against the scan-out's own colours.
struct checking_host : pc::host {
    // Both see the same frames in the same order; only `scanning` is told to scan each time, so a
    // stale reused text screen shows up as a difference between them.
    capture::frame_capture reusing, scanning;
    std::unique_ptr<capture::indexed_frame> a = std::make_unique<capture::indexed_frame>();
    std::unique_ptr<capture::indexed_frame> b = std::make_unique<capture::indexed_frame>();
    std::unique_ptr<pc::screen_image> image = std::make_unique<pc::screen_image>();
    int text_frames = 0, graphics_frames = 0, mismatches = 0;
    // At zero the first frame already ends the run, so a test sets this before it starts the
    // machine.
    uint64_t stop_after = 0;

    checking_host() { scanning.always_scan(); }
    void frame_drawn(const pc::machine& pc, uint64_t n) override {
        reusing.capture(pc, n, *a);
        scanning.capture(pc, n, *b);
        pc::scan_out(pc, n, *image);
        (pc.mode() == 0x13 ? graphics_frames : text_frames)++;
        // The sizes are compared first because the loop below indexes the scan-out's pixels by the
        // captured frame's size.
        bool same = capture::same_picture(*a, *b) && a->width == image->width && a->height == image->height;
        // Every seventh pixel is enough of a sample here, since the two captures were already
        // compared with each other. With a width of 320 the samples shift from row to row: row 0
        // starts at column 0, row 1 at pixel 322, which is column 2.
        for (int i = 0; same && i < a->size(); i += 7) same = a->colour_at(i) == image->pixels[static_cast<size_t>(i)];
        if (!same) ++mismatches;
        // Thrown after the checks, so the last frame is counted and compared too.
        if (n >= stop_after) throw pc::run_stopped{};
    }
    void waiting(pc::machine& pc, pc::wait_kind) override {
        // The key is pushed only while none is waiting, so repeated waits don't fill the key
        // queue.
        if (pc.now() > 3 * pc::ps_per_s && !pc.keys().key_waiting()) pc.keys().push(0x1C0D);
    }
};

TEST(frame_capture, gives_the_scan_out_colours_in_both_modes_and_still_text_screens_reused) {
    auto pc = std::make_unique<pc::machine>(dos_program_name);
    checking_host host;
    // The largest 64-bit number, so the frame count can't stop the run and the advert ends by
    // itself.
    host.stop_after = ~uint64_t{0};
    headless::run_program(*pc, host, run_advert);
    // The closing notice stays up: long enough for the cursor to blink.
    pc->attach(&host);
    // Counted from the current frame: 70 frames last about a second at VGA's 70 Hz, well inside
    // the two seconds advanced below.
    host.stop_after = pc->frame_number() + 70;
    try {
        pc->advance(2 * pc::ps_per_s);
    } catch (const pc::run_stopped&) {
    }
    // Without these two counts the test would also pass if no frames were drawn in one of the
    // modes.
    EXPECT_GT(host.graphics_frames, 100);
    EXPECT_GT(host.text_frames, 100);
    EXPECT_EQ(host.mismatches, 0);
}

TEST(frame_capture, a_picture_is_the_same_whatever_indices_show_it) {
    auto a = std::make_unique<capture::indexed_frame>();
    a->width = 2, a->height = 1, a->colours = 256;
    a->pixels[0] = 1, a->pixels[1] = 2;
    a->palette[1] = 0x112233, a->palette[2] = 0x445566;
    auto b = std::make_unique<capture::indexed_frame>();
    capture::copy_frame(*a, *b);
    // Pixel 0 now goes through entry 9 and not entry 1, but both hold 112233h, so the picture is
    // unchanged although the indices and palettes differ.
    b->pixels[0] = 9, b->palette[9] = 0x112233;
    EXPECT_TRUE(capture::same_picture(*a, *b));
    // One step in a single colour component must be enough to tell the pictures apart.
    b->palette[9] = 0x112234;
    EXPECT_FALSE(capture::same_picture(*a, *b));
}

struct timeline_host : pc::host {
    // Not owned and not initialised here: it has to be set before the run, because observe uses it
    // unchecked.
    recorder::timeline* events;
    void observe(const pc::machine& pc, const pc::machine_event& e) override { events->observe(pc, e); }
    void waiting(pc::machine& pc, pc::wait_kind) override {
        if (pc.now() > 6 * pc::ps_per_s && !pc.keys().key_waiting()) pc.keys().push(0x011B);
    }
};

std::string run_timeline() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    {
        // The inner block destroys the timeline before its stream is closed.
        recorder::timeline events(out);
        timeline_host host;
        host.events = &events;
        auto pc = std::make_unique<pc::machine>(dos_program_name);
        events.program_started(*pc);
        headless::run_program(*pc, host, run_advert);
        events.program_ended(*pc);
        events.recording_ended(pc->now(), pc->frame_number());
    }
    // open_memstream guarantees `text` and `size` only after a flush or close, so the string is
    // built after this; the buffer is then the caller's to free.
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

TEST(timeline, shows_the_phases_in_order_and_reads_the_banner_off_the_screen) {
    const std::string t = run_timeline();
    const char* order[] = {"\"program_start\"", "\"mode\":\"13h\"", "\"reveal_start\"", "\"reveal_end\",\"copies\":20100",
                           "\"banner_character\",\"n\":1,\"char\":\"V\"", "\"key_read\"", "\"mode\":\"03h\"",
                           "\"console_write\",\"text\":\"│▌█  Vorlanmere  █▐│\\n\\r\"", "\"program_end\"",
                           "\"recording_end\""};
    size_t at = 0;
    for (const char* step : order) {
        // Each search starts where the previous step was found, so other events may lie between
        // the steps, but a step that comes too early is not found.
        const size_t found = t.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << t;
        at = found;
    }
    std::string banner;
    // The search text is 8 characters long, so p + 8 is the letter itself. It stops at ten
    // letters, one pass of the name, as the banner may go on.
    for (size_t p = t.find("\"char\":\""); p != std::string::npos && banner.size() < 10; p = t.find("\"char\":\"", p + 1))
        banner += t[p + 8];
    EXPECT_EQ(banner, "Vorlanmere");
}

TEST(timeline, times_never_go_backwards) {
    const std::string t = run_timeline();
    double last = -1;
    int lines = 0;
    for (size_t p = t.find("{\"t\":"); p != std::string::npos; p = t.find("{\"t\":", p + 1), ++lines) {
        const double now = std::strtod(t.c_str() + p + 5, nullptr);
        // Equal times are allowed, as several events can share a moment; starting `last` at -1
        // lets the first line be at 0.
        EXPECT_GE(now, last) << t.substr(p, 80);
        last = now;
    }
    // Guards against an empty timeline, for which the loop would check nothing.
    EXPECT_GT(lines, 20);
}

}  // namespace
