// The frame figures of the `stats` command and --stats-every: how long the engine
// thread spent on each frame's update, draw submission and whole frame, gathered
// from one report to the next.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Director.h"

namespace host {

class FrameStats {
public:
    void add(const engine::Director::FrameTimes& times);
    long frames() const { return long(_frameMs.size()); }
    // "Stats: frames=N update_ms_max=.. draw_ms_max=.. frame_ms_p99=.. frame_ms_max=..
    // over_16.7ms=N over_700ms=N drawn=N partial=N", and a fresh start.
    std::string takeLine();

private:
    double _updateMax = 0, _drawMax = 0;
    long _drawn = 0, _partial = 0;
    std::vector<double> _frameMs;
};

}  // namespace host
