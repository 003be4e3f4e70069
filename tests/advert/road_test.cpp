// The road of one run, watched as the screen shows it: the DOS screen
// fades out, the picture rises, the banner runs with the eyes rolling
// until a key, the picture fades out, and the closing notice fades in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "advert/closing_screen.h"
#include "advert_run.h"
#include "display/display.h"

namespace {

using namespace advert_test;

// The tests share one recorded run, made once before the first of them and only read afterwards. A
// test that needs other keys must make a run of its own.
class road_of_one_run : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The static pointer takes ownership from make_run(), and TearDownTestSuite gives the run
        // back.
        run_ = make_run().release();
        run_->host.key_at(4000 * ms, 0x1E61);   // 'a', some 50 frames into the banner
        run_->run();
    }
    static void TearDownTestSuite() { delete run_; }
    static const advert_run& run() { return *run_; }
    static advert_run* run_;
};
advert_run* road_of_one_run::run_ = nullptr;

TEST_F(road_of_one_run, phases_follow_each_other_in_order) {
    // With one pass, the tests that compare a pass or a step with the one before would show
    // little.
    ASSERT_GT(run().passes(), 1);
    EXPECT_EQ(runs_of(run()), expected_runs(run().passes(), 1));
}

TEST_F(road_of_one_run, the_dos_screen_fades_out_one_step_per_frame_over_64_frames) {
    const auto& r = run();
    const recorded_event& mode_set = r.events[r.first(phase_token::mode_13h)];
    // The closing notice is in mode 03h too, so the frame number is what keeps its frames out of
    // this list.
    std::vector<recorded_frame> before;
    for (const recorded_frame& f : r.frames)
        if (f.mode == 0x03 && f.number < mode_set.frame) before.push_back(f);
    ASSERT_EQ(before.size(), 64u);
    EXPECT_EQ(mode_set.frame, 64u);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].number, i);
        // Frame 0 is compared with step 0 and frame 63 with step 63, where the palette has to be
        // black.
        EXPECT_EQ(before[i].dac, faded(r.power_on_dac, static_cast<int>(i))) << "frame " << i;
    }
    EXPECT_EQ(before.back().dac, palette{}) << "black before the mode change";
}

TEST_F(road_of_one_run, the_picture_palette_is_in_place_on_a_black_screen_when_the_reveal_starts) {
    EXPECT_EQ(run().dac_at_reveal_start, picture_palette_entries());
    EXPECT_TRUE(run().rest_black_at_reveal_start);
    EXPECT_EQ(run().dac_at_reveal_start[0], (pc::dac_entry{0, 0, 0})) << "colour 0 shows black";
}

// Step n writes rows n down to 0, so row n gets its last write in that step and the picture
// settles from the bottom up. The first step begins at offset 63680 (320 * 199), and all the steps
// together make 200 + 199 + ... + 1 = 20100 copies.
TEST_F(road_of_one_run, the_reveal_copies_each_new_row_over_all_rows_above_it) {
    std::vector<uint32_t> expected;
    for (int n = 199; n >= 0; --n)
        for (int m = n; m >= 0; --m) expected.push_back(static_cast<uint32_t>(320 * m));
    std::vector<uint32_t> offsets;
    for (size_t i : run().events_of(phase_token::reveal_row)) {
        EXPECT_EQ(run().events[i].count, 320u);
        offsets.push_back(run().events[i].value);
    }
    EXPECT_EQ(offsets, expected);
}

TEST_F(road_of_one_run, the_reveal_takes_200_steps_at_least_10_ms_apart) {
    const auto& r = run();
    pc::picoseconds previous = r.events[r.first(phase_token::mode_13h)].at;
    int steps = 0;
    uint32_t last_offset = 0;
    for (size_t i : r.events_of(phase_token::reveal_row)) {
        const recorded_event& e = r.events[i];
        // A step ends with the copy to offset 0, so the next copy starts a new one: after 63680
        // ... 0 comes 63360, the start of step 2. The last step is a single copy to offset 0 and
        // is still counted, because the copy before it was also to 0.
        const bool starts_step = steps == 0 || last_offset == 0;
        last_offset = e.value;
        if (!starts_step) continue;
        EXPECT_GE(e.at - previous, 10 * ms) << "step " << steps;
        // Time is measured from start to start, and for the first step from the mode change, so
        // that step has to wait as well.
        previous = e.at;
        ++steps;
    }
    EXPECT_EQ(steps, 200);
}

TEST_F(road_of_one_run, the_first_reveal_step_fills_the_screen_with_the_bottom_row_and_the_last_shows_the_picture) {
    const auto& first = run().screen_after_first_reveal_step;
    // The size is asserted first, since the comparisons below read all 64000 bytes.
    ASSERT_EQ(first.size(), 64000u);
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(std::memcmp(first.data() + 320 * y, picture + 320 * 199, 320), 0) << "row " << y;
    const auto& last = run().screen_after_last_reveal_step;
    ASSERT_EQ(last.size(), 64000u);
    EXPECT_EQ(std::memcmp(last.data(), picture, 64000), 0);
}

TEST_F(road_of_one_run, the_banner_moves_one_pixel_per_frame) {
    const auto& r = run();
    const auto steps = r.events_of(phase_token::banner_step);
    ASSERT_EQ(steps.size(), static_cast<size_t>(8 * r.passes()));
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(r.events[steps[i]].frame, r.events[steps[i - 1]].frame + 1) << "step " << i;
    int previous = -1;
    for (const recorded_frame& f : r.frames) {
        // Before the first step and after the last the count stands still for several frames, so
        // only the frames between them must go up by one.
        if (f.banner_steps == 0 || f.banner_steps == r.banner_steps) continue;
        if (previous >= 0) {
            EXPECT_EQ(f.banner_steps, previous + 1) << "frame " << f.number;
        }
        previous = f.banner_steps;
    }
}

TEST_F(road_of_one_run, every_frame_of_the_banner_shows_the_text_over_the_picture) {
    const auto& r = run();
    // Until the last row is copied the screen is not yet the whole picture, so frames count only
    // from the one after it. The frames of the fade-out are still in mode 13h and are checked too.
    const uint64_t revealed = r.events[r.events_of(phase_token::reveal_row).back()].frame;
    int checked = 0;
    for (const recorded_frame& f : r.frames) {
        if (f.mode != 0x13 || f.number <= revealed) continue;
        EXPECT_EQ(f.shown_band, expected_band(f.banner_steps)) << "frame " << f.number;
        ++checked;
    }
    // The steps give about one frame each and the fade adds more, so a smaller number means the
    // filter above left frames out.
    EXPECT_GT(checked, 8 * r.passes());
}

TEST_F(road_of_one_run, the_eyes_turn_once_per_pass) {
    const auto& r = run();
    const palette start = picture_palette_entries();
    int pass = 0;
    for (size_t i = 0; i < r.events.size(); ++i) {
        const phase_token t = token_of(r.events[i]);
        if (t == phase_token::key_read) break;
        if (t != phase_token::no_key && t != phase_token::key_waiting) continue;
        // There is one key test per pass, and it comes after the eyes have turned: the first test
        // must already see one turn.
        ++pass;
        EXPECT_EQ(r.events[i].dac, rotated_eyes(start, pass)) << "pass " << pass;
    }
    EXPECT_EQ(pass, r.passes());
}

TEST_F(road_of_one_run, the_picture_fades_out_one_step_per_frame_after_the_key) {
    const auto& r = run();
    const recorded_event& key = r.events[r.first(phase_token::key_read)];
    const recorded_event& mode_set = r.events[r.first(phase_token::mode_03h)];
    std::vector<const recorded_frame*> fade;
    for (const recorded_frame& f : r.frames)
        if (f.number >= key.frame && f.number < mode_set.frame) fade.push_back(&f);
    // The frame in which the key is read may be shown before or after the first fade step. With 64
    // frames the fade is seen from step 0, with 63 from step 1; both end at step 63, which is
    // black.
    ASSERT_TRUE(fade.size() == 63 || fade.size() == 64) << fade.size();
    const int first_k = 64 - static_cast<int>(fade.size());
    for (size_t i = 0; i < fade.size(); ++i) {
        EXPECT_EQ(fade[i]->mode, 0x13);
        EXPECT_EQ(fade[i]->dac, faded(key.dac, first_k + static_cast<int>(i))) << "frame " << fade[i]->number;
    }
    EXPECT_EQ(fade.back()->dac, palette{});
}

TEST_F(road_of_one_run, the_closing_notice_is_written_in_the_dark) {
    const auto& r = run();
    const auto writes = r.events_of(phase_token::text);
    ASSERT_EQ(writes.size(), 3u);
    const char* lines[] = {closing_line_1, closing_line_2, closing_line_3};
    // The palette recorded with each write must be black, or the lines would be seen appearing one
    // by one.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.events[writes[i]].text, lines[i]);
        EXPECT_EQ(r.events[writes[i]].dac, palette{}) << "line " << i + 1;
    }
    EXPECT_EQ(r.events[r.first(phase_token::text_colour)].value, 7u);
}

TEST_F(road_of_one_run, the_closing_notice_fades_in_toward_the_picture_palette_one_step_per_frame) {
    const auto& r = run();
    const recorded_event& written = r.events[r.events_of(phase_token::text).back()];
    std::vector<const recorded_frame*> after;
    for (const recorded_frame& f : r.frames)
        if (f.number >= written.frame) after.push_back(&f);
    ASSERT_GE(after.size(), 62u);
    const palette target = picture_palette_entries();
    for (size_t i = 0; i < after.size(); ++i) {
        // Counting from the end makes the test independent of how many dark frames come first.
        // With 65 frames, the first three are black, the fourth is at step 62 and the last at step
        // 1; full brightness is not reached in a recorded frame.
        const size_t from_end = after.size() - 1 - i;
        EXPECT_EQ(after[i]->mode, 0x03);
        const palette expected = from_end < 62 ? faded(target, static_cast<int>(from_end) + 1) : palette{};
        EXPECT_EQ(after[i]->dac, expected) << "frame " << after[i]->number;
    }
}

TEST_F(road_of_one_run, the_text_mode_palette_is_restored_at_the_end) {
    const auto& r = run();
    EXPECT_EQ(r.machine.mode(), 0x03);
    // The notice fades in toward the picture's palette, so the text palette has to be set again
    // afterwards. It is compared with the one recorded at the change to mode 03h.
    EXPECT_EQ(r.machine.dac().entries(), r.events[r.first(phase_token::mode_03h)].dac);
}

}  // namespace
