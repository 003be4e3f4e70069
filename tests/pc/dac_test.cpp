// The DAC's port state machine, driven through the machine's ports.
#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"

namespace {

// One step of a sequence. A write sends the value to the port; a read expects to get it back.
struct port_op {
    bool write;
    uint16_t port;
    uint8_t value;   // written, or expected when read
};

// The steps run in order on one machine, so each read depends on the port accesses before it.
struct dac_case {
    const char* name;
    std::vector<port_op> ops;
};

// These two let the sequences below read like port instructions.
constexpr port_op out(uint16_t port, uint8_t value) { return {true, port, value}; }
constexpr port_op in(uint16_t port, uint8_t expected) { return {false, port, expected}; }

class dac_sequences : public testing::TestWithParam<dac_case> {};

// Each case gets a machine fresh from power-on, which is why a sequence may begin with a read or
// expect zeros from an entry it never filled. The step shown on failure counts from 0.
TEST_P(dac_sequences, reads_back_as_the_hardware_would) {
    pc::machine machine;
    int step = 0;
    for (const port_op& op : GetParam().ops) {
        if (op.write)
            machine.port_out(op.port, op.value);
        else
            EXPECT_EQ(machine.port_in(op.port), op.value) << "step " << step << " port " << std::hex << op.port;
        ++step;
    }
}

// A write to 3C8h picks the entry to fill and one to 3C7h the entry to read; 3C9h then carries
// red, green and blue in turn. With index 255, three writes fill entry 255, the next three fill
// entry 0, and 3C8h reads back 1. Of the values over 63, 64 comes back as 0 and FFh as 63. In
// entry_changes_only_with_the_third_component the 5 and 6 are dropped when 3C7h is written before
// blue arrives, so entry 109 still reads black.
INSTANTIATE_TEST_SUITE_P(
    ports, dac_sequences,
    testing::Values(
        dac_case{"write_then_read_back",
                 {out(0x3C8, 100), out(0x3C9, 1), out(0x3C9, 2), out(0x3C9, 3), out(0x3C7, 100), in(0x3C9, 1),
                  in(0x3C9, 2), in(0x3C9, 3)}},
        dac_case{"write_index_advances_and_wraps",
                 {out(0x3C8, 255), out(0x3C9, 10), out(0x3C9, 11), out(0x3C9, 12), out(0x3C9, 20), out(0x3C9, 21),
                  out(0x3C9, 22), in(0x3C8, 1), out(0x3C7, 255), in(0x3C9, 10), in(0x3C9, 11), in(0x3C9, 12),
                  in(0x3C9, 20), in(0x3C9, 21), in(0x3C9, 22)}},
        dac_case{"values_over_63_keep_six_bits",
                 {out(0x3C8, 7), out(0x3C9, 64), out(0x3C9, 0xFF), out(0x3C9, 0x7F), out(0x3C7, 7), in(0x3C9, 0),
                  in(0x3C9, 63), in(0x3C9, 63)}},
        dac_case{"entry_changes_only_with_the_third_component",
                 {out(0x3C8, 109), out(0x3C9, 5), out(0x3C9, 6), out(0x3C7, 109), in(0x3C9, 0), in(0x3C9, 0),
                  in(0x3C9, 0)}},
        dac_case{"read_index_sets_write_index_plus_one",
                 {out(0x3C7, 140), in(0x3C8, 141), out(0x3C9, 30), out(0x3C9, 31), out(0x3C9, 32), out(0x3C7, 141),
                  in(0x3C9, 30), in(0x3C9, 31), in(0x3C9, 32), out(0x3C7, 140), in(0x3C9, 0)}},
        dac_case{"reads_and_writes_share_the_component_counter",
                 // one read moves the counter to green: the next two writes fill
                 // green and blue of the write index (204), whose red stays
                 {out(0x3C8, 203), out(0x3C9, 1), out(0x3C9, 2), out(0x3C9, 3), out(0x3C7, 203), in(0x3C9, 1),
                  out(0x3C9, 50), out(0x3C9, 51), out(0x3C7, 204), in(0x3C9, 0), in(0x3C9, 50), in(0x3C9, 51)}},
        dac_case{"state_register_tells_read_from_write",
                 {in(0x3C7, 0), out(0x3C7, 0), in(0x3C7, 3), out(0x3C8, 0), in(0x3C7, 0)}},
        dac_case{"read_index_advances_and_wraps",
                 {out(0x3C8, 0), out(0x3C9, 7), out(0x3C9, 8), out(0x3C9, 9), out(0x3C7, 255), in(0x3C9, 0),
                  in(0x3C9, 0), in(0x3C9, 0), in(0x3C9, 7), in(0x3C9, 8), in(0x3C9, 9)}},
        dac_case{"pel_mask_reads_back", {in(0x3C6, 0xFF), out(0x3C6, 0x0F), in(0x3C6, 0x0F)}}),
    [](const testing::TestParamInfo<dac_case>& p) { return std::string(p.param.name); });

// The text mode loads entries 0 to 63 at power-on, so the check for black begins at 64.
TEST(dac, is_black_at_power_on_outside_the_text_palette) {
    pc::machine machine;
    for (int i = 64; i < 256; ++i) EXPECT_EQ(machine.dac().entries()[i], pc::dac_entry{}) << i;
}

// Measures the machine's own clock, not real time, so the sum can be checked exactly: 2048 writes
// must move it by 2048 microseconds, counted in picoseconds, with nothing lost to rounding.
TEST(dac, every_port_access_costs_a_microsecond) {
    pc::machine machine;
    const pc::picoseconds start = machine.now();
    for (int i = 0; i < 2048; ++i) machine.port_out(0x3C9, 0);
    EXPECT_EQ(machine.now() - start, 2048 * pc::ps_per_us);
}

}  // namespace
