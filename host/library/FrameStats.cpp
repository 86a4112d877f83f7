/*
 * Turns each frame's times from seconds into milliseconds and folds them into maxima, counters and
 * a histogram, from which takeLine reads the 99th percentile. Taking a line also resets the
 * figures, so the next one covers later frames only.
 */
#include "library/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

void FrameStats::add(const engine::Director::FrameTimes& times) {
    _updateMax = std::max(_updateMax, times.update * 1000);
    _drawMax = std::max(_drawMax, times.draw * 1000);
    double ms = times.frame * 1000;
    _frameMax = _frames == 0 ? ms : std::max(_frameMax, ms);
    ++_frames;
    if (ms > 1000.0 / 60) ++_slow;
    if (ms > 700) ++_frozen;
    if (_bins.empty()) _bins.assign(kBins, 0);
    // 16.705 ms falls in bin 1670; 60 ms gives 6000, past the bins, and is kept whole.
    auto bin = size_t(std::max(ms, 0.0) / kBinMs);
    if (bin < kBins)
        ++_bins[bin];
    else
        _longMs.push_back(ms);
    _drawn += times.drawn;
    _partial += times.partial;
}

std::string FrameStats::takeLine() {
    double p99 = 0;
    if (_frames > 0) {
        // The 1-based place of the percentile among the sorted frames: 150 frames give 148.5, so
        // the 149th.
        auto rank = long(std::ceil(0.99 * double(_frames)));
        rank = std::max(rank, 1L);
        long seen = 0;
        size_t bin = 0;
        for (; bin < _bins.size() && seen + long(_bins[bin]) < rank; ++bin)
            seen += long(_bins[bin]);
        if (bin < _bins.size()) {
            p99 = std::min(double(bin + 1) * kBinMs, _frameMax);  // the bin's upper edge
        } else {
            std::sort(_longMs.begin(), _longMs.end());
            // With 147 of 150 frames binned, rank 149 gives index 1, the second shortest long
            // frame.
            p99 = _longMs[size_t(rank - seen - 1)];
        }
    }
    char line[256];
    snprintf(
        line, sizeof line,
        "Stats: frames=%ld update_ms_max=%.2f draw_ms_max=%.2f frame_ms_p99=%.2f frame_ms_max=%.2f "
        "over_16.7ms=%ld over_700ms=%ld drawn=%ld partial=%ld",
        _frames, _updateMax, _drawMax, p99, _frameMax, _slow, _frozen, _drawn, _partial);
    // Moved out first, since the reset below would drop the allocation.
    std::vector<uint32_t> bins = std::move(_bins);  // kept for the next report
    std::fill(bins.begin(), bins.end(), 0);
    *this = FrameStats();
    _bins = std::move(bins);
    return line;
}

}  // namespace host
