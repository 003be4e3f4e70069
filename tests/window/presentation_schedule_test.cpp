// The pacing of emulated frames against simulated monitors.
#include "hosts/window/presentation_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using window::presentation_schedule;

TEST(RefreshesPerFrame, BringsTheEmulatedRateNearestSeventyHertz) {
    struct row {
        double hz;
        int k;
    };
    for (const row r : {row{60, 1}, row{75, 1}, row{120, 2}, row{144, 2}, row{240, 3}, row{50, 1}, row{165, 2},
                        row{59.94, 1}, row{0, 0}, row{5000, 0}, row{10, 0}})
        EXPECT_EQ(window::refreshes_per_frame(r.hz), r.k) << r.hz << " Hz";
}

TEST(MeasuredRefreshRate, IsTheBeatOfSteadyPresents) {
    std::vector<double> steady(11, 1.0 / 60);
    steady[4] = 2.0 / 60;   // one late present does not spoil it
    EXPECT_NEAR(window::measured_refresh_rate(steady), 60.0, 0.01);
}

TEST(MeasuredRefreshRate, IsNoneWithoutVsyncOrWhenJittery) {
    EXPECT_EQ(window::measured_refresh_rate(std::vector<double>(11, 0.0002)), 0);   // presents return at once
    EXPECT_EQ(window::measured_refresh_rate(std::vector<double>{0.016, 0.030, 0.008, 0.020, 0.012, 0.025}), 0);
    EXPECT_EQ(window::measured_refresh_rate(std::vector<double>{0.016, 0.016}), 0);   // too few to tell
}

TEST(HostRefreshRate, TakesTheModeUnlessThePresentsDisagree) {
    const std::vector<double> at_144(11, 1.0 / 144);
    const std::vector<double> none(11, 0.0001);
    EXPECT_EQ(window::host_refresh_rate(60, none), 60);
    EXPECT_NEAR(window::host_refresh_rate(0, at_144), 144, 0.01);
    EXPECT_NEAR(window::host_refresh_rate(60, at_144), 144, 0.01);
    EXPECT_EQ(window::host_refresh_rate(0, none), 0);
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

TEST(PresentationSchedule, HoldsEveryFrameForKRefreshesWithoutDrops) {
    for (const double hz : {60.0, 75.0, 120.0, 144.0}) {
        presentation_schedule s(hz);
        simulated_monitor monitor(hz);
        monitor.run(s, 500, 0.002);
        const int k = window::refreshes_per_frame(hz);
        ASSERT_EQ(monitor.shown.size(), 500u * k) << hz;
        for (size_t i = 0; i < monitor.shown.size(); ++i) ASSERT_EQ(monitor.shown[i], i / k) << hz << " Hz refresh " << i;
        // Virtual time follows the monitor: the emulated display runs at hz / k.
        EXPECT_NEAR(monitor.now - 1.0, 500.0 * k / hz, 2.0 / hz) << hz;
    }
}

TEST(PresentationSchedule, WithoutARateShowsEachFrameOnTheRealClock) {
    presentation_schedule s(0);
    EXPECT_FALSE(s.locked());
    simulated_monitor display(0, false);
    display.run(s, 701, 0.001);
    ASSERT_EQ(display.shown.size(), 701u);
    for (size_t i = 0; i < display.shown.size(); ++i) ASSERT_EQ(display.shown[i], i);
    EXPECT_NEAR(display.now - 1.001, 10.0, 0.02);   // 700 frame periods at 70.086 Hz
}

TEST(PresentationSchedule, WithoutARateOnASlowMonitorShowsTheLatestFrame) {
    presentation_schedule s(0);
    simulated_monitor monitor(50);   // vsync at a rate the schedule does not know
    monitor.run(s, 700, 0.001);
    EXPECT_LT(monitor.shown.size(), 700u);
    EXPECT_GT(monitor.shown.size(), 450u);
    for (size_t i = 1; i < monitor.shown.size(); ++i) ASSERT_GT(monitor.shown[i], monitor.shown[i - 1]);
    EXPECT_NEAR(monitor.now - 1.0, 10.0, 0.1);   // the program keeps its real-time pace
}

TEST(PresentationSchedule, AHiddenWindowSleepsAtTheMonitorsPace) {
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

TEST(PresentationSchedule, PresentsThatDoNotWaitAreStillPacedAtTheRate) {
    presentation_schedule s(60);   // the display mode says 60 Hz, but vsync is not honoured
    simulated_monitor display(60, false);
    display.run(s, 600, 0.001);
    EXPECT_EQ(display.shown.size(), 600u);
    EXPECT_NEAR(display.now - 1.0, 10.0, 0.05);
}

TEST(PresentationSchedule, ALongStallIsNotCaughtUpInABurst) {
    presentation_schedule s(0);
    simulated_monitor display(0, false);
    display.run(s, 100, 0.001);
    display.now += 2.0;   // the process was stopped for two seconds
    const size_t before = display.shown.size();
    display.run(s, 100, 0.001, true, 100);
    EXPECT_GE(display.shown.size() - before, 95u);
}

}  // namespace
