// A machine the advert's operations talk to directly, one operation at a
// time, with a headless host to watch events and frames.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "advert_run.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

namespace advert_test {

class bound_machine : public testing::Test {
protected:
    void SetUp() override {
        machine.attach(&host);
        pc::bind_platform(&machine);
    }
    void TearDown() override {
        pc::bind_platform(nullptr);
        machine.attach(nullptr);
    }
    // Every entry a different, arbitrary colour.
    palette fill_dac_at_random(uint32_t seed) {
        std::mt19937 random(seed);
        palette p;
        for (int i = 0; i < 256; ++i) {
            p[i] = {static_cast<uint8_t>(random() % 64), static_cast<uint8_t>(random() % 64),
                    static_cast<uint8_t>(random() % 64)};
            machine.dac().set_entry(static_cast<uint8_t>(i), p[i]);
        }
        return p;
    }

    pc::machine machine{dos_program_name};
    headless::headless_host host;
};

}  // namespace advert_test
