// A long banner: a hundred thousand passes (some three hours of virtual
// time), watched cheaply: the band stays periodic with the text and as
// the text says, every frame is drawn once and carries one step.
#include <gtest/gtest.h>

#include <map>

#include "advert/advert.h"
#include "advert_run.h"
#include "board_names.h"
#include "pc/vga_timing.h"

#ifndef LONG_RUN_PASSES
// Can be set from the compiler's command line. The checks below need a value above 966 for which
// passes - 500 is not a multiple of 233; otherwise two of the four sampled passes coincide and the
// map of bands comes out short.
#define LONG_RUN_PASSES 100000
#endif

namespace {

using namespace advert_test;

TEST(long_run, keeps_the_band_periodic_with_the_text_and_the_clock_consistent) {
    constexpr int passes = LONG_RUN_PASSES;
    // The last pass a whole number of 233-pass periods after pass 500: for 100000 passes, 99500 /
    // 233 gives 427, so 500 + 233 * 427 = 99991.
    const int last_cycle = 500 + 233 * ((passes - 500) / 233);
    pc::machine machine{dos_program_name};
    headless::headless_host host;

    int key_tests = 0;
    long steps = 0;
    uint64_t first_step_frame = 0, last_step_frame = 0, next_frame = 0;
    pc::picoseconds first_step_at = 0;
    // Gathered over the whole run and expected once at the end, so a slip is reported once and not
    // for each of the frames after it.
    bool frames_in_order = true, step_per_frame = true;
    std::map<int, band> bands;   // at the end of these passes
    pc::picoseconds read_at = 0;
    uint64_t read_frame = 0;

    host.on_wait = [&](pc::machine& m, pc::wait_kind kind) {
        // The key goes in while passes - 1 tests have been counted, so the test that ends the last
        // pass is the first to find it. Looking for a waiting key first keeps a repeated wait from
        // pushing a second one.
        if (kind == pc::wait_kind::key_test && key_tests == passes - 1 && !m.keys().key_waiting()) m.keys().push(0x1C0D);
    };
    host.on_frame = [&](const pc::machine&, uint64_t number) { frames_in_order &= number == next_frame++; };
    host.on_event = [&](const pc::machine& m, const pc::machine_event& e) {
        // A write of 2560 bytes, eight rows of 320, is taken as one banner step.
        if (e.kind == pc::event_kind::frame_buffer_write && e.count == 2560) {
            if (steps++ == 0) {
                first_step_frame = m.frame_number();
                first_step_at = m.now();
            } else {
                step_per_frame &= m.frame_number() == last_step_frame + 1;
            }
            last_step_frame = m.frame_number();
        } else if (e.kind == pc::event_kind::key_test && key_tests < passes) {
            ++key_tests;
            if (key_tests == 500 || key_tests == 733 || key_tests == last_cycle || key_tests == passes)
                bands[key_tests] = band_of(m.graphics_memory());
        } else if (e.kind == pc::event_kind::key_read && read_at == 0) {
            read_at = m.now();
            read_frame = m.frame_number();
        }
    };
    headless::run_program(machine, host, run_advert);

    EXPECT_EQ(key_tests, passes);
    EXPECT_EQ(steps, 8L * passes);
    EXPECT_TRUE(frames_in_order);
    EXPECT_TRUE(step_per_frame);
    // The steps fill 8 * passes successive frames starting with first_step_frame, and the key is
    // read in the one after them.
    EXPECT_EQ(read_frame - first_step_frame, 8u * passes) << "one frame per step, no more";
    EXPECT_EQ(pc::frame_at(read_at) - pc::frame_at(first_step_at), 8u * passes - 1);
    // Bit 3 of the VGA's input status is the vertical retrace; it is sampled as it stood 80 port
    // accesses before the read.
    EXPECT_NE(pc::input_status_at(read_at - 80 * pc::port_access_cost) & 8, 0)
        << "the key is read right after the last step's retrace began and the eyes turned";

    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[733], bands[500]);
    EXPECT_EQ(bands[last_cycle], bands[500]);
    // Equal bands could all be equally wrong, so each is also held against the text: pass 733 is
    // compared with the band after 5864 steps.
    for (const auto& [pass, shown] : bands) EXPECT_EQ(shown, expected_band(8L * pass)) << "pass " << pass;
    EXPECT_EQ(machine.mode(), 0x03);
}

}  // namespace
