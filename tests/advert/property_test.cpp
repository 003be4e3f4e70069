// Random key schedules: whatever keys come, whenever, extended or not,
// the run keeps to its road.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "advert_run.h"
#include "display/display.h"

namespace {

using namespace advert_test;

// One key press to come: the machine time it arrives at, and a code with the character in the low
// byte and the scan code in the high byte.
struct scheduled_key {
    pc::picoseconds at;
    uint16_t code;
};

const uint16_t key_codes[] = {0x1E61, 0x3062, 0x1C0D, 0x011B, 0x3920, 0x3B00, 0x48E0, 0x8500};

// Gives one to four keys, each due before 5000 ms and in no order of time. The index is drawn
// modulo 8, the length of key_codes, so the two must change together.
std::vector<scheduled_key> random_schedule(std::mt19937& random) {
    std::vector<scheduled_key> keys(1 + random() % 4);
    for (scheduled_key& k : keys)
        k = {static_cast<pc::picoseconds>(random() % 5'000'000) * pc::ps_per_us, key_codes[random() % 8]};
    return keys;
}

// The codes DOS gives for these keys, in order of arrival.
std::vector<uint8_t> codes_of(std::vector<scheduled_key> keys, pc::picoseconds until) {
    // A stable sort keeps keys due at the same moment in the order they were handed to the host.
    std::stable_sort(keys.begin(), keys.end(), [](const scheduled_key& a, const scheduled_key& b) { return a.at < b.at; });
    std::vector<uint8_t> codes;
    for (const scheduled_key& k : keys) {
        if (k.at > until) break;
        const uint8_t character = k.code & 0xFF;
        // An extended key has no character of its own and is read as two codes, a 0 and then the
        // scan code: 0x48E0 gives 0x00, 0x48, while 0x1E61 gives just 0x61.
        const bool extended = character == 0 || character == 0xE0;
        codes.push_back(extended ? 0 : character);
        if (extended) codes.push_back(static_cast<uint8_t>(k.code >> 8));
    }
    return codes;
}

// Rows count from 1 here. A cell takes two bytes with the character first, so row 2 starts at byte
// 160; trailing blanks are dropped.
std::string row(const pc::machine& m, int r) {
    std::string s;
    for (int x = 0; x < 80; ++x) s += static_cast<char>(m.text_memory()[2 * (80 * (r - 1) + x)]);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void expect_road_kept(advert_run& r, const std::vector<scheduled_key>& keys) {
    // The loop ends at the first key test after the first key came.
    std::vector<pc::picoseconds> tests;
    for (const recorded_event& e : r.events) {
        // Key tests made after the first read belong to the emptying of the keyboard, not to the
        // loop.
        if (token_of(e) == phase_token::key_read) break;
        if (token_of(e) == phase_token::no_key || token_of(e) == phase_token::key_waiting) tests.push_back(e.at);
    }
    const int passes = r.passes();
    ASSERT_EQ(static_cast<int>(tests.size()), passes);
    pc::picoseconds first_key = keys[0].at;
    for (const scheduled_key& k : keys) first_key = std::min(first_key, k.at);
    EXPECT_LE(first_key, tests.back());
    // With a single pass there is no earlier test that the key could have missed.
    if (passes > 1) {
        EXPECT_GT(first_key, tests[tests.size() - 2]);
    }

    // One code, and one more if another was waiting; the rest stay.
    const std::vector<uint8_t> waiting = codes_of(keys, tests.back());
    // The limit counts codes, not keys. If 0x1E61 and 0x3B00 are waiting, 0x61 and 0x00 are read
    // and 0x3B must still be there at the end.
    const size_t consumed = std::min<size_t>(2, waiting.size());
    EXPECT_EQ(r.codes_read, std::vector<uint8_t>(waiting.begin(), waiting.begin() + static_cast<long>(consumed)));
    // Keys are due before 5000 ms, so past that moment the codes left over can be compared with
    // the whole schedule.
    ASSERT_GT(r.machine.now(), 5000 * ms) << "every key has come by the end";
    const std::vector<uint8_t> all = codes_of(keys, r.machine.now());
    std::vector<uint8_t> left;
    while (r.machine.keys().key_waiting()) left.push_back(r.machine.keys().read_key());
    EXPECT_EQ(left, std::vector<uint8_t>(all.begin() + static_cast<long>(consumed), all.end()));

    EXPECT_EQ(runs_of(r), expected_runs(passes, static_cast<int>(consumed)));
    EXPECT_EQ(r.events[r.first(phase_token::key_read)].dac, rotated_eyes(picture_palette_entries(), passes));

    // Every frame drawn once, in order; a banner step in each frame; the
    // band as the text says it must be when the loop ended.
    for (size_t i = 0; i < r.frames.size(); ++i) ASSERT_EQ(r.frames[i].number, i);
    const auto steps = r.events_of(phase_token::banner_step);
    for (size_t i = 1; i < steps.size(); ++i) ASSERT_EQ(r.events[steps[i]].frame, r.events[steps[i - 1]].frame + 1);
    // A pass is eight banner steps, so three passes leave the band at step 24, where it must stay
    // while the picture fades.
    const band last = expected_band(8L * passes);
    for (const recorded_frame& f : r.frames) {
        if (f.mode == 0x13 && f.banner_steps == r.banner_steps) {
            ASSERT_EQ(f.shown_band, last) << "frame " << f.number;
        }
    }

    EXPECT_EQ(row(r.machine, 1), "\xB3\xDD\xDB  Vorlanmere  \xDB\xDE\xB3");
    EXPECT_EQ(row(r.machine, 2), "\xB3\xDD\xDB 212.555.0147 \xDB\xDE\xB3");
    EXPECT_EQ(row(r.machine, 4), "Advert coded for Vorlanmere BBS");
    EXPECT_EQ(r.machine.cursor_row(), 4);
    // Column 31 is the length of the credit line: the cursor has gone down without returning to
    // the left edge.
    EXPECT_EQ(r.machine.cursor_column(), 31);
    EXPECT_EQ(r.machine.dac().entries(), r.events[r.first(phase_token::mode_03h)].dac);
}

TEST(random_key_schedules, all_keep_the_road_of_one_run) {
    // The fixed seed makes the same 24 schedules on each run, so a failure can be repeated.
    std::mt19937 random(19940501);
    for (int schedule = 0; schedule < 24; ++schedule) {
        const std::vector<scheduled_key> keys = random_schedule(random);
        testing::Message described;
        described << "schedule " << schedule << ":";
        for (const scheduled_key& k : keys) described << " " << k.at / pc::ps_per_us << " us " << std::hex << k.code << std::dec;
        SCOPED_TRACE(described);
        auto r = make_run();
        // Keys are handed over before the run starts, as run() plays the whole advert.
        for (const scheduled_key& k : keys) r->host.key_at(k.at, k.code);
        r->run();
        expect_road_kept(*r, keys);
    }
}

}  // namespace
