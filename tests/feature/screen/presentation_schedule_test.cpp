// The pacing of emulated frames against simulated monitors.
#include "feature/screen/presentation_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using screen::presentation_schedule;

TEST(refreshes_per_frame, brings_the_emulated_rate_nearest_seventy_hertz) {
    struct row {
        double hz;
        int k;
    };
    for (const row r : {row{60, 1}, row{75, 1}, row{120, 2}, row{144, 2}, row{240, 3}, row{50, 1}, row{165, 2},
                        row{59.94, 1}, row{0, 0}, row{5000, 0}, row{10, 0}})
        EXPECT_EQ(screen::refreshes_per_frame(r.hz), r.k) << r.hz << " Hz";
}

using intervals = std::vector<double>;

// Presents `ms` apart, with the wobble of a real monitor's vsync seen from
// a busy process (a fraction of a millisecond, one late wake-up).
intervals vsynced(double ms, size_t n = screen::probe_presents) {
    intervals v(n, ms / 1000);
    for (size_t i = 0; i < n; ++i) v[i] += (i % 2 == 0 ? 0.00004 : -0.00004);
    v[n / 2 + 1] = 2 * ms / 1000;
    return v;
}

TEST(measured_refresh_rate, is_the_beat_of_steady_presents) {
    for (const double hz : {60.0, 59.94, 75.0, 144.0, 240.0})
        EXPECT_NEAR(screen::measured_refresh_rate(vsynced(1000 / hz)), hz, hz * 0.003) << hz;
}

TEST(measured_refresh_rate, is_none_without_vsync_when_wandering_or_too_short) {
    // Presents on a virtual X display, as timed in three runs: throttled
    // near 16 ms by a timer of the server's, wandering by several per cent.
    const intervals xvfb_runs[] = {
        {16.34, 16.49, 15.58, 15.46, 15.99, 15.83, 15.83, 16.61, 15.73, 16.95, 17.99, 12.72,
         16.08, 15.71, 16.40, 15.52, 16.22, 15.94, 16.77, 15.38, 16.11, 15.62, 16.53, 15.85},
        {18.46, 13.97, 15.95, 16.28, 16.08, 16.06, 15.11, 16.37, 16.24, 15.27, 16.85, 16.04,
         15.66, 16.31, 15.89, 16.72, 15.44, 16.02, 16.19, 15.58, 16.45, 15.91, 15.76, 16.63},
        {20.90, 11.84, 15.69, 15.80, 16.35, 15.35, 16.01, 16.68, 16.07, 15.86, 15.54, 15.23,
         16.12, 15.97, 16.49, 15.41, 16.26, 15.73, 16.58, 15.66, 16.04, 15.82, 16.37, 15.49},
    };
    for (intervals run : xvfb_runs) {
        for (double& ms : run) ms /= 1000;
        EXPECT_EQ(screen::measured_refresh_rate(run), 0);
    }
    EXPECT_EQ(screen::measured_refresh_rate(intervals(24, 0.0002)), 0);   // presents return at once
    EXPECT_EQ(screen::measured_refresh_rate(intervals{0.016, 0.030, 0.008, 0.020, 0.012, 0.025}), 0);
    EXPECT_EQ(screen::measured_refresh_rate(vsynced(16.667, 12)), 0);   // too few to tell
    intervals late = vsynced(16.667);
    for (size_t i = 0; i < 5; ++i) late[i * 4] = 0.025;   // five of 24 late: not steady
    EXPECT_EQ(screen::measured_refresh_rate(late), 0);
}

TEST(host_refresh_rate, takes_the_mode_unless_steady_presents_disagree) {
    const intervals at_144 = vsynced(1000.0 / 144);
    const intervals none(24, 0.0001);
    EXPECT_EQ(screen::host_refresh_rate(60, none), 60);
    EXPECT_NEAR(screen::host_refresh_rate(0, at_144), 144, 0.1);
    EXPECT_NEAR(screen::host_refresh_rate(60, at_144), 144, 0.1);
    EXPECT_EQ(screen::host_refresh_rate(0, none), 0);
    EXPECT_EQ(screen::host_refresh_rate(0, intervals{0.0162, 0.0158, 0.0171, 0.0149, 0.0166, 0.0155, 0.0163, 0.0152,
                                                       0.0169, 0.0157, 0.0164, 0.0150, 0.0167, 0.0156, 0.0161, 0.0153,
                                                       0.0168, 0.0159, 0.0165, 0.0151}),
              0);   // a virtual display's wandering throttle: not a monitor's rate
}

// A monitor refreshing `hz` times a second, a present waiting for its next
// refresh; the emulation itself takes `work` seconds of real time a frame.
struct simulated_monitor {
    explicit simulated_monitor(double rate, bool waits = true) : hz(rate), vsync(waits) {}
    double hz;
    bool vsync;
    double now = 1.0;
    std::vector<uint64_t> shown;   // the frame shown at each refresh presented

    void present(uint64_t frame) {
        if (vsync) now = (std::floor(now * hz + 1e-9) + 1) / hz;
        shown.push_back(frame);
    }
    void run(presentation_schedule& s, uint64_t frames, double work, bool visible = true, uint64_t first = 0) {
        for (uint64_t f = first; f < first + frames; ++f) {
            now += work;
            const auto d = s.frame_drawn(f, now, visible);
            now = std::max(now, d.sleep_until);
            for (int i = 0; i < d.presents; ++i) present(f);
            s.frame_done(f, now);
        }
    }
};

TEST(presentation_schedule, holds_every_frame_for_k_refreshes_without_drops) {
    for (const double hz : {60.0, 75.0, 120.0, 144.0}) {
        presentation_schedule s(hz);
        simulated_monitor monitor(hz);
        monitor.run(s, 500, 0.002);
        const int k = screen::refreshes_per_frame(hz);
        ASSERT_EQ(monitor.shown.size(), 500u * k) << hz;
        for (size_t i = 0; i < monitor.shown.size(); ++i) ASSERT_EQ(monitor.shown[i], i / k) << hz << " Hz refresh " << i;
        // Virtual time follows the monitor: the emulated display runs at hz / k.
        EXPECT_NEAR(monitor.now - 1.0, 500.0 * k / hz, 2.0 / hz) << hz;
    }
}

TEST(presentation_schedule, without_a_rate_shows_each_frame_on_the_real_clock) {
    presentation_schedule s(0);
    EXPECT_FALSE(s.locked());
    simulated_monitor display(0, false);
    display.run(s, 701, 0.001);
    ASSERT_EQ(display.shown.size(), 701u);
    for (size_t i = 0; i < display.shown.size(); ++i) ASSERT_EQ(display.shown[i], i);
    EXPECT_NEAR(display.now - 1.001, 10.0, 0.02);   // 700 frame periods at 70.086 Hz
}

TEST(presentation_schedule, without_a_rate_on_a_slow_monitor_shows_the_latest_frame) {
    presentation_schedule s(0);
    simulated_monitor monitor(50);   // vsync at a rate the schedule does not know
    monitor.run(s, 700, 0.001);
    EXPECT_LT(monitor.shown.size(), 700u);
    EXPECT_GT(monitor.shown.size(), 450u);
    for (size_t i = 1; i < monitor.shown.size(); ++i) ASSERT_GT(monitor.shown[i], monitor.shown[i - 1]);
    EXPECT_NEAR(monitor.now - 1.0, 10.0, 0.1);   // the program keeps its real-time pace
}

TEST(presentation_schedule, a_hidden_window_sleeps_at_the_monitors_pace) {
    for (const double hz : {60.0, 144.0, 0.0}) {
        presentation_schedule s(hz);
        simulated_monitor monitor(hz > 0 ? hz : 60, hz > 0);
        monitor.run(s, 100, 0.001);
        const double shown_until = monitor.now;
        monitor.run(s, 300, 0.001, false, 100);   // hidden: nothing presented, no racing ahead
        EXPECT_EQ(monitor.shown.size(), 100u * std::max(1, s.refreshes_per_frame())) << hz;
        EXPECT_NEAR(monitor.now - shown_until, 300 * s.frame_period(), 3 * s.frame_period()) << hz;
    }
}

TEST(presentation_schedule, presents_that_do_not_wait_are_still_paced_at_the_rate) {
    presentation_schedule s(60);   // the display mode says 60 Hz, but vsync is not honoured
    simulated_monitor display(60, false);
    display.run(s, 600, 0.001);
    EXPECT_EQ(display.shown.size(), 600u);
    EXPECT_NEAR(display.now - 1.0, 10.0, 0.05);
}

TEST(presentation_schedule, a_long_stall_is_not_caught_up_in_a_burst) {
    presentation_schedule s(0);
    simulated_monitor display(0, false);
    display.run(s, 100, 0.001);
    display.now += 2.0;   // the process was stopped for two seconds
    const size_t before = display.shown.size();
    display.run(s, 100, 0.001, true, 100);
    EXPECT_GE(display.shown.size() - before, 95u);
}

// Our clock paces each frame once: the CPU way, or a display without a
// steady rate. `stall_at`: the frame before which the process is held up.
struct clock_run {
    std::vector<double> at;   // when each frame was presented
    double end = 0;
};

clock_run run_on_the_clock(presentation_schedule& s, uint64_t frames, uint64_t stall_at = 0, double stall = 0,
                           bool in_present = false) {
    simulated_monitor display(0, false);
    clock_run run;
    for (uint64_t f = 0; f < frames; ++f) {
        display.now += 0.0004;   // the emulation's work and a cheap present
        if (f == stall_at && stall > 0 && !in_present) display.now += stall;
        const auto d = s.frame_drawn(f, display.now, true);
        display.now = std::max(display.now, d.sleep_until);
        for (int i = 0; i < d.presents; ++i) run.at.push_back(display.now);
        if (f == stall_at && in_present) display.now += stall;
        display.now += 0.0002;
        s.frame_done(f, display.now);
    }
    run.end = display.now;
    return run;
}

TEST(presentation_schedule, the_clock_holds_the_vga_rate_over_a_long_run_without_drift) {
    presentation_schedule s(0, presentation_schedule::pacing::clock);
    EXPECT_FALSE(s.locked());
    EXPECT_EQ(s.presents_per_frame(), 1);
    const uint64_t frames = 70086 * 2;   // half an hour of the advert
    const clock_run run = run_on_the_clock(s, frames);
    ASSERT_EQ(run.at.size(), frames);
    const double rate = static_cast<double>(frames - 1) / (run.at.back() - run.at.front());
    EXPECT_NEAR(rate, screen::vga_frame_rate, 1e-6);
    // No drift: the last frame goes up when the first one's beat says.
    EXPECT_NEAR(run.at.back() - run.at.front(), (frames - 1) / screen::vga_frame_rate, 1e-6);
}

TEST(presentation_schedule, the_clock_paces_a_reported_rate_divided_by_k) {
    for (const double hz : {60.0, 144.0}) {
        presentation_schedule s(hz, presentation_schedule::pacing::clock);
        EXPECT_FALSE(s.locked()) << "no vsync to lock to";
        EXPECT_EQ(s.presents_per_frame(), 1);
        const clock_run run = run_on_the_clock(s, 1000);
        ASSERT_EQ(run.at.size(), 1000u);
        EXPECT_NEAR(999 / (run.at.back() - run.at.front()), hz / screen::refreshes_per_frame(hz), 1e-6) << hz;
    }
}

TEST(presentation_schedule, the_clock_recovers_a_stall_showing_every_frame) {
    // Held up for 40 ms (nearly three frames): the late frames are still
    // each shown once, come sooner until the beat is caught up, and the
    // run ends when it would have without the stall.
    presentation_schedule s(0, presentation_schedule::pacing::clock);
    const clock_run run = run_on_the_clock(s, 700, 300, 0.040);
    ASSERT_EQ(run.at.size(), 700u);
    for (size_t i = 1; i < run.at.size(); ++i) ASSERT_GE(run.at[i], run.at[i - 1]);
    EXPECT_NEAR(run.at[699] - run.at[0], 699 / screen::vga_frame_rate, 1e-6);
    EXPECT_NEAR(run.at[310] - run.at[0], 310 / screen::vga_frame_rate, 1e-6) << "the beat is back ten frames on";
    // The same stall inside one present (the window system held up): one
    // slow present does not make presents count as waiting for a monitor.
    presentation_schedule again(0, presentation_schedule::pacing::clock);
    const clock_run held = run_on_the_clock(again, 700, 300, 0.040, true);
    ASSERT_EQ(held.at.size(), 700u);
    EXPECT_NEAR(held.at[699] - held.at[0], 699 / screen::vga_frame_rate, 1e-6);
}

}  // namespace
