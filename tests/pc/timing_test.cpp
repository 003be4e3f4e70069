// The display's timing as a program sees it through 3DAh, and the cost
// model that paces programs in virtual time.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/vga_timing.h"

namespace {

using pc::picoseconds;
using pc::ps_per_us;

TEST(timing, frame_is_449_lines_of_31_778_us) {
    const picoseconds frame = pc::frame_start(1);
    EXPECT_NEAR(static_cast<double>(frame) / 1e9, 14.268, 0.001);   // ms
    EXPECT_NEAR(1e12 / static_cast<double>(frame), 70.086, 0.001);   // Hz
    // No drift: a day of frames is still exact to the dot.
    const uint64_t day = 70 * 86400;
    EXPECT_EQ(pc::frame_at(pc::frame_start(day)), day);
    EXPECT_EQ(pc::frame_at(pc::frame_start(day) - 1), day - 1);
}

TEST(timing, retrace_bit_is_set_exactly_in_the_retrace_window) {
    // Lines 412 and 413: 13.092 to 13.156 ms into every frame.
    for (uint64_t frame : {0ULL, 1ULL, 1000ULL}) {
        const picoseconds base = pc::frame_start(frame);
        const picoseconds start = base + pc::dots_to_ps(412 * 800);
        const picoseconds end = base + pc::dots_to_ps(414 * 800);
        EXPECT_NEAR(static_cast<double>(start - base) / 1e9, 13.092, 0.001);
        EXPECT_NEAR(static_cast<double>(end - base) / 1e9, 13.156, 0.001);
        EXPECT_FALSE(pc::input_status_at(start - 2) & 0x08);
        EXPECT_TRUE(pc::input_status_at(start + 1) & 0x08);
        EXPECT_TRUE(pc::input_status_at(end - 2) & 0x08);
        EXPECT_FALSE(pc::input_status_at(end + 1) & 0x08);
        EXPECT_FALSE(pc::input_status_at(base + 5 * ps_per_us) & 0x08);
    }
}

TEST(timing, display_disabled_bit_covers_blanking) {
    const picoseconds line = pc::dots_to_ps(800);
    EXPECT_FALSE(pc::input_status_at(10 * line + 10 * ps_per_us) & 0x01);   // drawing
    EXPECT_TRUE(pc::input_status_at(10 * line + 26 * ps_per_us) & 0x01);    // horizontal blanking
    EXPECT_TRUE(pc::input_status_at(405 * line + 10 * ps_per_us) & 0x01);   // vertical blanking
    EXPECT_EQ(pc::input_status_at(412 * line + 10 * ps_per_us), 0x09);
}

TEST(timing, next_status_change_walks_every_edge) {
    // Over one frame: two edges per displayed line (the last line's
    // blanking runs into the vertical blanking), then retrace start,
    // retrace end and the frame's end.
    picoseconds t = 0;
    int edges = 0;
    uint8_t status = pc::input_status_at(0);
    while (t < pc::frame_start(1)) {
        const picoseconds next = pc::next_status_change(t);
        ASSERT_GT(next, t);
        ASSERT_EQ(pc::input_status_at(next - 1), status) << "status changed before the edge";
        const uint8_t after = pc::input_status_at(next);
        ASSERT_NE(after, status);
        status = after;
        t = next;
        ++edges;
    }
    EXPECT_EQ(edges, 2 * 400 + 2);
}

// A program's retrace wait, as the advert writes it.
void wait_vertical_retrace(pc::machine& m) {
    while (!(m.port_in(0x3DA) & 0x08)) {
    }
}

TEST(timing, fade_step_after_each_retrace_wait_lands_in_its_own_frame) {
    pc::machine m;
    const uint64_t first = pc::frame_at(m.now());
    for (int step = 0; step < 64; ++step) {
        wait_vertical_retrace(m);
        for (int i = 0; i < 256; ++i) {   // read and write one entry: 8 port accesses
            m.port_out(0x3C7, static_cast<uint8_t>(i));
            for (int c = 0; c < 3; ++c) m.port_in(0x3C9);
            m.port_out(0x3C8, static_cast<uint8_t>(i));
            for (int c = 0; c < 3; ++c) m.port_out(0x3C9, 0);
        }
    }
    // Each step outlasts the retrace, so the next step waits a whole frame.
    EXPECT_EQ(pc::frame_at(m.now()) - first, 64u);
}

TEST(timing, retrace_waits_with_no_work_end_inside_one_retrace) {
    pc::machine m;
    // Start polling in step with the retrace, so the first wait sees it
    // begin: the 63 reads after it fit in its 63.6 us.
    m.advance(pc::next_retrace_start(0) - 10 * ps_per_us);
    for (int step = 0; step < 64; ++step) wait_vertical_retrace(m);
    EXPECT_TRUE(pc::input_status_at(m.now() - ps_per_us) & 0x08) << "the last read found the same retrace";
    EXPECT_EQ(pc::frame_at(m.now()), 0u);
}

TEST(timing, polling_asks_the_host_in_only_now_and_then) {
    // A whole frame of polling: the host hears of it a few hundred times,
    // not at each of the 14 000 reads.
    struct counting_host : pc::host {
        int polls = 0;
        void waiting(pc::machine&, pc::wait_kind k) override { polls += k == pc::wait_kind::retrace_poll; }
    } host;
    pc::machine m;
    m.attach(&host);
    m.advance(pc::dots_to_ps(415 * 800));   // just after a retrace
    wait_vertical_retrace(m);
    EXPECT_GT(host.polls, 100);
    EXPECT_LT(host.polls, 300);
    EXPECT_TRUE(pc::input_status_at(m.now() - pc::ps_per_us) & 0x08);
    EXPECT_FALSE(pc::input_status_at(m.now() - 2 * pc::ps_per_us) & 0x08);   // seen within a microsecond
}

// The host is asked in at every 64th read of a run of status reads; any
// operation between that takes time or waits for the host starts a new
// run, and one that takes none (the console's) does not.
struct poll_break_case {
    const char* between;
    void (*operation)(pc::machine&);
    int polls_asked;   // over 63 reads, the operation, then 63 reads
};

const poll_break_case poll_breaks[] = {
    {"nothing", [](pc::machine&) {}, 1},
    {"a DAC write", [](pc::machine& m) { m.port_out(0x3C8, 0); }, 0},
    {"a DAC read", [](pc::machine& m) { m.port_in(0x3C9); }, 0},
    {"a mode set", [](pc::machine& m) { m.set_video_mode(0x13); }, 0},
    {"a frame buffer copy", [](pc::machine& m) { const uint8_t b = 1; m.copy_to_frame_buffer(0, &b, 1); }, 0},
    {"a millisecond wait", [](pc::machine& m) { m.wait_milliseconds(1); }, 0},
    {"a frame wait", [](pc::machine& m) { m.wait_for_next_retrace(); }, 0},
    {"a key test", [](pc::machine& m) { m.key_waiting(); }, 0},
    {"a key read that waits", [](pc::machine& m) { m.read_key(); }, 0},
    {"an idle host", [](pc::machine& m) { m.advance(1); }, 0},
    {"a text colour", [](pc::machine& m) { m.text_colour(7); }, 1},
    {"console output", [](pc::machine& m) { m.write_text("x"); }, 1},
    {"a key read of a waiting key", [](pc::machine& m) { m.keys().push(0x1C0D), m.read_key(); }, 1},
};

TEST(timing, a_run_of_status_reads_ends_at_any_operation_that_takes_time) {
    for (const poll_break_case& c : poll_breaks) {
        struct counting_host : pc::host {
            int polls = 0;
            void waiting(pc::machine& m, pc::wait_kind k) override {
                polls += k == pc::wait_kind::retrace_poll;
                if (k == pc::wait_kind::key_test) m.keys().push(0x1C0D);   // a key read does not wait long
            }
        } host;
        pc::machine m;
        m.attach(&host);
        for (int i = 0; i < 63; ++i) m.port_in(0x3DA);
        c.operation(m);
        for (int i = 0; i < 63; ++i) m.port_in(0x3DA);
        EXPECT_EQ(host.polls, c.polls_asked) << c.between;
    }
}

TEST(timing, frames_are_reported_once_each_in_order) {
    struct frame_host : pc::host {
        std::vector<uint64_t> frames;
        std::vector<picoseconds> times;
        void frame_drawn(const pc::machine& m, uint64_t n) override {
            frames.push_back(n);
            times.push_back(m.now());
        }
    } host;
    pc::machine m;
    m.attach(&host);
    for (int i = 0; i < 100; ++i) m.wait_milliseconds(7);   // 0.7 s
    ASSERT_EQ(host.frames.size(), 49u);
    for (size_t i = 0; i < host.frames.size(); ++i) {
        EXPECT_EQ(host.frames[i], i);
        EXPECT_EQ(host.times[i], pc::frame_drawn(i));
    }
}

TEST(timing, millisecond_wait_and_frame_wait) {
    pc::machine m;
    m.wait_milliseconds(10);
    EXPECT_EQ(m.now(), 10 * pc::ps_per_ms);
    m.wait_for_next_retrace();
    EXPECT_TRUE(pc::input_status_at(m.now()) & 0x08);
    EXPECT_FALSE(pc::input_status_at(m.now() - 1) & 0x08);   // the retrace's very start
    EXPECT_EQ(pc::frame_at(m.now()), 0u);
    const picoseconds first = m.now();
    m.wait_for_next_retrace();   // from inside a retrace: the next one
    EXPECT_EQ(pc::frame_at(m.now()), pc::frame_at(first) + 1);
}

}  // namespace
