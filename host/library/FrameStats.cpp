/*
 * Gathers frame times, turned from seconds into milliseconds, and sums them up in one line. Taking
 * the line clears everything, so each report covers only the frames added since the last.
 */
#include "library/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

void FrameStats::add(const engine::Director::FrameTimes& times) {
    _updateMax = std::max(_updateMax, times.update * 1000);
    _drawMax = std::max(_drawMax, times.draw * 1000);
    _frameMs.push_back(times.frame * 1000);
    _drawn += times.drawn;
    _partial += times.partial;
}

std::string FrameStats::takeLine() {
    double p99 = 0, max = 0;
    long slow = 0, frozen = 0;
    if (!_frameMs.empty()) {
        std::vector<double> sorted = _frameMs;
        std::sort(sorted.begin(), sorted.end());
        // The 99th percentile is an actual frame time, picked by rank: 150 frames give 148.5,
        // rounded up to 149, so index 148. With 10 frames it is the slowest one.
        size_t rank = size_t(std::ceil(0.99 * double(sorted.size())));
        p99 = sorted[std::max<size_t>(rank, 1) - 1];
        max = sorted.back();
        for (double ms : sorted) {
            // A frame of 800 ms counts in both figures.
            if (ms > 1000.0 / 60) ++slow;
            if (ms > 700) ++frozen;
        }
    }
    char line[256];
    snprintf(
        line, sizeof line,
        "Stats: frames=%ld update_ms_max=%.2f draw_ms_max=%.2f frame_ms_p99=%.2f frame_ms_max=%.2f "
        "over_16.7ms=%ld over_700ms=%ld drawn=%ld partial=%ld",
        long(_frameMs.size()), _updateMax, _drawMax, p99, max, slow, frozen, _drawn, _partial);
    _updateMax = _drawMax = 0;
    _drawn = _partial = 0;
    _frameMs.clear();
    return line;
}

}  // namespace host
