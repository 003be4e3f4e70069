// The real advert on simulated monitors: every banner step stays on screen
// for the same number of refreshes, and no frame is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "feature/screen/presentation_schedule.h"
#include "pc/machine.h"

namespace {

// A host that paces the machine as the window host does, against a
// monitor that refreshes `hz` times a second (a present waits for it).
class simulated_window : public pc::host {
public:
    explicit simulated_window(double hz) : hz_(hz), schedule_(hz) {}

    struct refresh {
        uint64_t frame;
        uint32_t band;   // a checksum of the banner's rows as shown
        bool in_banner;   // after the reveal, before the key
    };
    std::vector<refresh> refreshes;

    void frame_drawn(const pc::machine& pc, uint64_t frame) override {
        now_ += 0.0005;   // the emulation's own work
        const auto d = schedule_.frame_drawn(frame, now_, true);
        now_ = std::max(now_, d.sleep_until);
        for (int i = 0; i < d.presents; ++i) {
            now_ = (std::floor(now_ * hz_ + 1e-9) + 1) / hz_;
            refreshes.push_back({frame, band_checksum(pc), pc.mode() == 0x13 && pc.now() > banner_from_ && pc.now() < key_at_});
        }
        schedule_.frame_done(frame, now_);
        if (pc.now() >= key_at_ && !key_sent_) key_sent_ = true, key_pending_ = true;
        if (pc.now() > stop_at_) throw pc::run_stopped{0};
    }
    void waiting(pc::machine& pc, pc::wait_kind) override {
        if (key_pending_) pc.keys().push(0x3920), key_pending_ = false;
    }

private:
    static uint32_t band_checksum(const pc::machine& pc) {
        uint32_t sum = 0;
        const auto& memory = pc.graphics_memory();
        for (int i = 6080; i < 6080 + 2560; ++i) sum = sum * 31 + memory[i];
        return sum;
    }

    double hz_;
    screen::presentation_schedule schedule_;
    double now_ = 1.0;
    // The reveal is over about 3.2 s in; the banner runs until the key.
    pc::picoseconds banner_from_ = 4 * pc::ps_per_s;
    pc::picoseconds key_at_ = 8 * pc::ps_per_s;
    pc::picoseconds stop_at_ = 14 * pc::ps_per_s;
    bool key_sent_ = false, key_pending_ = false;
};

TEST(banner_pacing, every_step_stays_up_as_long_on_every_simulated_monitor) {
    for (const double hz : {60.0, 75.0, 120.0, 144.0}) {
        pc::machine pc{dos_program_name};
        simulated_window host(hz);
        headless::run_program(pc, host, run_advert);
        const auto& r = host.refreshes;
        const int k = screen::refreshes_per_frame(hz);
        ASSERT_FALSE(r.empty());
        // No drops, no extra repeats: frame n is shown at refreshes nk .. nk + k - 1.
        for (size_t i = 0; i < r.size(); ++i) ASSERT_EQ(r[i].frame, r[0].frame + i / k) << hz << " Hz, refresh " << i;

        // The banner's steps: runs of refreshes with the same band, between
        // the first change of the band in the banner phase and the last.
        std::vector<size_t> steps;
        size_t run_start = 0;
        for (size_t i = 1; i < r.size(); ++i) {
            if (!r[i].in_banner || !r[i - 1].in_banner) continue;
            if (r[i].band != r[i - 1].band) {
                if (run_start) steps.push_back(i - run_start);
                run_start = i;
            }
        }
        ASSERT_GT(steps.size(), 100u) << hz << " Hz: the banner should have moved";
        const size_t first = steps.front();
        EXPECT_EQ(first % k, 0u);
        for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], first) << hz << " Hz, step " << i;
    }
}

}  // namespace
