// What the recorder assumes about the advert (advert_facts.h), checked
// against runs of the advert itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "feature/recording/advert_facts.h"
#include "feature/recording/key_names.h"
#include "feature/recording/timeline.h"

namespace {

namespace facts = recorder::advert_facts;

// What one run showed. The two middle counts, other writes and stray pixels, are departures from
// what the recorder assumes and should stay 0.
struct watched_run {
    std::vector<pc::picoseconds> key_reads;
    pc::picoseconds end = 0;
    int band_writes = 0, other_writes_after_reveal = 0, stray_band_pixels = 0, characters_read = 0;
};

// The advert with its first key at `key`, every banner step looked at.
watched_run watch_advert(pc::picoseconds key) {
    watched_run w;
    auto pc = std::make_unique<pc::machine>(dos_program_name);
    headless::headless_host host;
    host.key_at(key, recorder::default_key);
    // Called during the run for each event, and it fills w by reference, so w must outlive the
    // run.
    host.on_event = [&](const pc::machine& m, const pc::machine_event& e) {
        if (e.kind == pc::event_kind::key_read) w.key_reads.push_back(m.now());
        if (e.kind != pc::event_kind::frame_buffer_write) return;
        // A write that covers exactly the band is a banner step. Others count only once the banner
        // has begun, since the picture is drawn before that.
        if (e.value != facts::band_offset || e.count != facts::band_bytes) {
            if (w.band_writes > 0) ++w.other_writes_after_reveal;
            return;
        }
        ++w.band_writes;
        // Every band pixel is the picture or a glyph pixel of its row's colour.
        const uint8_t* screen = m.graphics_memory().data();
        // Runs over the band, with i / 320 as the row within it: i = 640 is row 2. The background
        // is looked up by screen offset instead, hence at.
        for (uint32_t i = 0; i < facts::band_bytes; ++i) {
            const uint32_t at = facts::band_offset + i;
            const uint8_t shown = screen[at];
            if (shown != facts::band_background(at) && shown != facts::glyph_colour(static_cast<int>(i / 320)))
                ++w.stray_band_pixels;
        }
        // Looks for a character only once all its steps are done; in between, the glyph is still
        // on its way.
        if (w.band_writes % facts::steps_per_character == 0 && recorder::character_in_band(m)) ++w.characters_read;
    };
    headless::run_program(*pc, host, run_advert);
    w.end = pc->now();
    return w;
}

TEST(advert_facts, the_banner_steps_are_whole_band_copies_of_picture_and_glyph_colours) {
    const watched_run w = watch_advert(8 * pc::ps_per_s);
    // Guards the checks for 0 below, which would also pass if no banner step had been seen.
    EXPECT_GT(w.band_writes, 300);
    EXPECT_EQ(w.band_writes % facts::steps_per_character, 0);
    EXPECT_EQ(w.other_writes_after_reveal, 0);
    EXPECT_EQ(w.stray_band_pixels, 0);
    // After each character's eighth step, its glyph stands at glyph_column.
    EXPECT_EQ(w.characters_read, w.band_writes / facts::steps_per_character);
}

TEST(advert_facts, the_advert_ends_when_the_estimate_says) {
    for (const pc::picoseconds key : {pc::picoseconds{0}, 2 * pc::ps_per_s, 5'500 * pc::ps_per_ms, 8 * pc::ps_per_s,
                                      31'250 * pc::ps_per_ms}) {
        const watched_run w = watch_advert(key);
        // Ends the test if the key was not read exactly once, as key_reads[0] is used below.
        ASSERT_EQ(w.key_reads.size(), 1u) << key;
        // The end may fall on either side of the estimate, so the difference is taken in signed
        // numbers and may be up to half a pass and 1 ms.
        EXPECT_LE(std::llabs(static_cast<long long>(w.end) - static_cast<long long>(facts::estimated_end(key))),
                  static_cast<long long>(facts::pass_length / 2 + pc::ps_per_ms))
            << "key at " << key;
        // Measured from when the program read the key, not from when it was sent, the end must fit
        // within 1 ms.
        EXPECT_NEAR(static_cast<double>(w.end - w.key_reads[0]), static_cast<double>(facts::after_key_read),
                    static_cast<double>(pc::ps_per_ms));
    }
}

}  // namespace
