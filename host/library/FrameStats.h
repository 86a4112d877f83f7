// The frame figures of the `stats` command and --stats-every: how long the engine
// thread spent on each frame's update, draw submission and whole frame, gathered
// from one report to the next.
//
// The memory stays the same however long a run goes without a report (a monkey
// run of hours plays millions of frames): the frame times are counted in bins of
// 10 us up to 50 ms, and only the rare longer frames are kept one by one, so the
// 99th percentile is exact to 10 us.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Director.h"

namespace host {

class FrameStats {
public:
    void add(const engine::Director::FrameTimes& times);
    long frames() const { return _frames; }
    // "Stats: frames=N update_ms_max=.. draw_ms_max=.. frame_ms_p99=.. frame_ms_max=..
    // over_16.7ms=N over_700ms=N drawn=N partial=N", and a fresh start.
    std::string takeLine();

private:
    static constexpr double kBinMs = 0.01;
    static constexpr size_t kBins = 5000;  // up to 50 ms
    double _updateMax = 0, _drawMax = 0, _frameMax = 0;
    long _frames = 0, _slow = 0, _frozen = 0, _drawn = 0, _partial = 0;
    std::vector<uint32_t> _bins;  // frames by whole kBinMs, below kBins of them
    std::vector<double> _longMs;  // the frames of kBins * kBinMs and more
};

}  // namespace host
