// The key that ends the banner: noticed at the end of the pass it arrives
// in, consumed with one more code if one is waiting, and anything beyond
// left in the keyboard buffer for the shell.
#include <gtest/gtest.h>

#include <vector>

#include "advert_run.h"

namespace {

using namespace advert_test;

constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_c = 0x2E63, f1 = 0x3B00, grey_up = 0x48E0;

std::vector<uint8_t> codes_left(pc::machine& m) {
    std::vector<uint8_t> left;
    while (m.keys().key_waiting()) left.push_back(m.keys().read_key());
    return left;
}

struct scheduled {
    pc::picoseconds at;
    uint16_t code;
};

struct key_case {
    const char* name;
    std::vector<scheduled> keys;
    int passes;
    std::vector<uint8_t> read;
    std::vector<uint8_t> left;
};

class waiting_keys : public testing::TestWithParam<key_case> {};

TEST_P(waiting_keys, end_the_banner_and_are_consumed_one_or_two_codes_at_a_time) {
    const key_case& c = GetParam();
    auto r = make_run();
    for (const scheduled& k : c.keys) r->host.key_at(k.at, k.code);
    r->run();
    EXPECT_EQ(r->passes(), c.passes);
    EXPECT_EQ(r->banner_steps, 8 * c.passes);
    EXPECT_EQ(r->events[r->first(phase_token::key_read)].dac, rotated_eyes(picture_palette_entries(), c.passes));
    EXPECT_EQ(r->codes_read, c.read);
    EXPECT_EQ(codes_left(r->machine), c.left);
    EXPECT_EQ(r->machine.mode(), 0x03);
}

INSTANTIATE_TEST_SUITE_P(
    schedules, waiting_keys,
    testing::Values(key_case{"before_the_reveal", {{0, key_a}}, 1, {'a'}, {}},
                    key_case{"during_the_reveal", {{2000 * ms, key_a}}, 1, {'a'}, {}},
                    key_case{"extended", {{0, f1}}, 1, {0, 0x3B}, {}},
                    key_case{"grey_extended", {{0, grey_up}}, 1, {0, 0x48}, {}},
                    key_case{"two_ordinary", {{0, key_a}, {1 * ms, key_b}}, 1, {'a', 'b'}, {}},
                    key_case{"three_ordinary", {{0, key_a}, {1 * ms, key_b}, {2 * ms, key_c}}, 1, {'a', 'b'}, {'c'}},
                    key_case{"extended_then_ordinary", {{0, f1}, {1 * ms, key_a}}, 1, {0, 0x3B}, {'a'}},
                    // The second read takes the extended key's 0; its scan
                    // code stays waiting.
                    key_case{"ordinary_then_extended", {{0, key_a}, {1 * ms, f1}}, 1, {'a', 0}, {0x3B}}),
    [](const testing::TestParamInfo<key_case>& p) { return p.param.name; });

// The key arrives at the end of banner step `arrival` (counted from the
// first step), during the wait for the next retrace.
class keys_mid_pass : public testing::TestWithParam<int> {};

TEST_P(keys_mid_pass, let_the_pass_finish_its_eight_steps_and_its_rotation) {
    const int arrival = GetParam();
    auto r = make_run();
    int steps = 0;
    r->host.on_wait = [&](pc::machine& m, pc::wait_kind kind) {
        if (kind == pc::wait_kind::next_frame && ++steps == arrival) m.keys().push(key_a);
    };
    r->run();
    const int passes = (arrival + 7) / 8;
    EXPECT_EQ(r->passes(), passes);
    EXPECT_EQ(r->banner_steps, 8 * passes);
    EXPECT_EQ(r->events[r->first(phase_token::key_read)].dac, rotated_eyes(picture_palette_entries(), passes));
    EXPECT_EQ(r->codes_read, std::vector<uint8_t>{'a'});
}

INSTANTIATE_TEST_SUITE_P(steps, keys_mid_pass, testing::Values(1, 2, 7, 8, 9, 20, 24, 25, 100),
                         [](const testing::TestParamInfo<int>& c) { return "at_step_" + std::to_string(c.param); });

// Ctrl+Break empties the buffer and leaves the word 0000h, which DOS
// takes off again when the advert looks for a key: the key before it is
// lost, the banner goes on, and the next key ends it.
TEST(ctrl_break, empties_the_buffer_and_the_banner_goes_on) {
    constexpr uint16_t ctrl_break = 0x0000;
    auto r = make_run();
    int steps = 0;
    r->host.on_wait = [&](pc::machine& m, pc::wait_kind kind) {
        if (kind != pc::wait_kind::next_frame) return;
        ++steps;
        if (steps == 3) m.keys().push(key_a);
        if (steps == 5) m.keys().push(ctrl_break);
        if (steps == 20) m.keys().push(key_b);
    };
    r->run();
    EXPECT_EQ(r->passes(), 3);
    EXPECT_EQ(r->codes_read, std::vector<uint8_t>{'b'});
    EXPECT_EQ(codes_left(r->machine), std::vector<uint8_t>{});
}

}  // namespace
