// What --stats and the F3 box report: the figures of a known run of frames.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/RunStats.h"

using namespace eng;

namespace {

TEST(RunStats, SumsUpTheFramesOfARun) {
    RunStats s;
    EXPECT_EQ(s.summary().frames, 0);
    EXPECT_LT(s.firstPresentSeconds(), 0);
    EXPECT_NE(s.report().find("none"), std::string::npos);  // no window, no first frame
    // 98 frames of 2 ms, one of 20 ms and one of 50 ms: two over the 16.7 ms budget.
    for (int i = 0; i < 98; ++i) s.addFrame(0.002);
    s.addFrame(0.020);
    s.addFrame(0.050);
    RunStats::Summary all = s.summary();
    EXPECT_EQ(all.frames, 100);
    EXPECT_NEAR(all.meanCpuMs, (98 * 2 + 20 + 50) / 100.0, 1e-3);
    EXPECT_NEAR(all.p99CpuMs, 20, 1e-3);  // the 99th of 100, nearest rank
    EXPECT_NEAR(all.maxCpuMs, 50, 1e-3);
    EXPECT_EQ(all.overBudget, 2);
    // The overlay looks at the latest frames only.
    for (int i = 0; i < 120; ++i) s.addFrame(0.001);
    RunStats::Summary recent = s.summary(120);
    EXPECT_EQ(recent.frames, 120);
    EXPECT_EQ(recent.overBudget, 0);
    EXPECT_NEAR(recent.meanCpuMs, 1, 1e-3);
    // The first picture shown is the one that counts.
    s.notePresented();
    double first = s.firstPresentSeconds();
    EXPECT_GE(first, 0);
    s.notePresented();
    EXPECT_EQ(s.firstPresentSeconds(), first);
    std::string report = s.report();
    for (const char* part : {"first frame shown", "peak memory", "mean", "p99", "over the"})
        EXPECT_NE(report.find(part), std::string::npos) << part;
    EXPECT_GT(RunStats::peakMemoryBytes(), 1u << 20);
}

}  // namespace
