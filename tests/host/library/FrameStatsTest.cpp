// The `stats` figures: the slowest frame and the 99th percentile as the sorted
// frame times give them, the frames over 16.7 ms and 700 ms, and a fresh start
// after each report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <vector>

#include "library/FrameStats.h"

namespace {

// Collects the name=number pairs of a report line. The name takes everything up to the last equals
// sign before digits, so "over_16.7ms=1" gives the key "over_16.7ms" and the value 1. A figure
// absent from the line reads as 0 through the map's operator[], so a case expecting 0 cannot tell
// the two apart.
std::map<std::string, double> figuresOf(const std::string& line) {
    std::map<std::string, double> figures;
    static const std::regex pair(R"((\S+)=([\d.]+))");
    for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it)
        figures[(*it)[1]] = std::stod((*it)[2]);
    return figures;
}

TEST(FrameStatsTest, FiguresMatchTheSortedFrameTimes) {
    struct Case {
        const char* what;
        std::vector<double> ms;
    };
    std::vector<double> steady(1000, 4.0);
    steady[500] = 16.8;  // one slow frame among a thousand: not the 99th percentile
    std::vector<double> longTail;
    longTail.reserve(300);
    // A hundred frames run from 60 to 357 ms and two hundred stay under 5.5 ms. Rank 297 of the
    // 300 is 348 ms, clearly apart from the maximum of 357.
    for (int i = 0; i < 300; ++i) longTail.push_back(i % 3 == 0 ? 60.0 + i : 2.5 + i * 0.01);
    const Case cases[] = {
        {"one frame", {7.25}},
        {"a thousand steady frames and one slow", steady},
        {"a third of them over 50 ms, up to 357 ms", longTail},
        {"a frozen frame", {3, 3, 900, 3}},
    };
    // One object serves the whole table, so figures left over from an earlier case would spoil the
    // next one.
    host::FrameStats stats;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (double ms : c.ms) {
            engine::Director::FrameTimes times;
            times.frame = ms / 1000;
            times.drawn = true;
            stats.add(times);
        }
        std::vector<double> sorted = c.ms;
        std::sort(sorted.begin(), sorted.end());
        // Nearest rank: 1000 frames give rank 990, a steady 4.0, while four frames give ceil(3.96)
        // = 4, the frozen one.
        double p99 = sorted[size_t(std::ceil(0.99 * double(sorted.size()))) - 1];
        auto figures = figuresOf(stats.takeLine());
        EXPECT_EQ(figures["frames"], double(c.ms.size()));
        EXPECT_NEAR(figures["frame_ms_max"], sorted.back(), 0.006);
        EXPECT_NEAR(figures["frame_ms_p99"], p99, 0.016);
        EXPECT_LE(figures["frame_ms_p99"], figures["frame_ms_max"]);
        EXPECT_EQ(figures["over_16.7ms"],
                  double(std::count_if(sorted.begin(), sorted.end(),
                                       [](double ms) { return ms > 1000.0 / 60; })));
        // A plain yes or no serves as the count because no case holds more than one frame over 700
        // ms.
        EXPECT_EQ(figures["over_700ms"], double(sorted.back() > 700));
        EXPECT_EQ(figures["drawn"], double(c.ms.size()));
        EXPECT_EQ(stats.frames(), 0) << "each report starts afresh";
    }
}

}  // namespace
