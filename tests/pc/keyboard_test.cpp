// The BIOS keyboard buffer and the DOS functions that read it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pc/keyboard.h"

namespace {

// A refused key must not disturb those already held: all fifteen come out afterwards in the order
// they went in.
TEST(keyboard, holds_fifteen_keys_and_drops_the_sixteenth) {
    pc::keyboard keys;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(keys.push(static_cast<uint16_t>('a' + i))) << i;
    EXPECT_FALSE(keys.push('z'));
    EXPECT_EQ(keys.buffered(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(keys.read_key(), 'a' + i);
    EXPECT_FALSE(keys.key_waiting());
}

TEST(keyboard, ring_wraps_after_it_has_been_emptied) {
    pc::keyboard keys;
    // Ten keys a round make fifty in all, far more than the buffer holds, so its read and write
    // positions must pass the end several times.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(keys.push(static_cast<uint16_t>('0' + i)));
        for (int i = 0; i < 10; ++i) ASSERT_EQ(keys.read_key(), '0' + i);
    }
}

TEST(keyboard, key_test_consumes_nothing) {
    pc::keyboard keys;
    EXPECT_FALSE(keys.key_waiting());
    keys.push(0x1C0D);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(keys.key_waiting());
    // A key with a character reads as that character alone; its scan code, 1Ch, is not passed on.
    EXPECT_EQ(keys.read_key(), 0x0D);
    EXPECT_FALSE(keys.key_waiting());
}

// The key word, and the two bytes DOS hands out for it one after the other.
struct extended_case {
    uint16_t code;
    uint8_t first, second;
};

class extended_keys : public testing::TestWithParam<extended_case> {};

// One key takes two reads. Between them the buffer counts as having a key waiting, or a program
// that tests before each read would miss the scan code.
TEST_P(extended_keys, read_as_zero_then_scan_code) {
    pc::keyboard keys;
    keys.push(GetParam().code);
    EXPECT_EQ(keys.read_key(), GetParam().first);
    EXPECT_TRUE(keys.key_waiting());
    EXPECT_EQ(keys.read_key(), GetParam().second);
    EXPECT_FALSE(keys.key_waiting());
}

INSTANTIATE_TEST_SUITE_P(keys, extended_keys,
                         testing::Values(extended_case{0x3B00, 0, 0x3B},    // F1
                                         extended_case{0x48E0, 0, 0x48},    // grey Up
                                         extended_case{0x4800, 0, 0x48},    // keypad Up
                                         extended_case{0x1E00, 0, 0x1E}),   // Alt+A
                         [](const testing::TestParamInfo<extended_case>& c) {
                             // The four hex digits keep the two Up keys apart: code_48E0 and
                             // code_4800.
                             char name[16];
                             std::snprintf(name, sizeof name, "code_%04X", c.param.code);
                             return std::string(name);
                         });

// Ctrl+Break throws away the two keys before it and leaves a zero word in their place. The key
// test finds that word, removes it and reports no key, which is why the count falls from 1 to 0.
TEST(keyboard, ctrl_break_empties_the_buffer_and_is_no_key_to_dos) {
    pc::keyboard keys;
    keys.push(0x1E61);
    keys.push(0x3B00);
    EXPECT_TRUE(keys.push(0x0000));   // Ctrl+Break
    EXPECT_EQ(keys.buffered(), 1);    // its word alone
    EXPECT_FALSE(keys.key_waiting());
    EXPECT_EQ(keys.buffered(), 0);
    // Keys after it are keys again.
    keys.push(0x0000);
    // Enter now stands behind the zero word; the key test has to drop that word and then find
    // Enter.
    keys.push(0x1C0D);
    EXPECT_TRUE(keys.key_waiting());
    EXPECT_EQ(keys.read_key(), 0x0D);
    EXPECT_FALSE(keys.key_waiting());
}

// E0h marks an extended key when a scan code comes with it, as in 48E0h above. Here the scan code
// is 0, so one read returns the character and nothing follows.
TEST(keyboard, character_e0_without_scan_code_is_a_character) {
    pc::keyboard keys;
    keys.push(0x00E0);   // Alt+224 typed on the keypad
    EXPECT_EQ(keys.read_key(), 0xE0);
    EXPECT_FALSE(keys.key_waiting());
}

}  // namespace
