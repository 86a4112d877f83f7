// When a schedule gate may open: within any of its time ranges (wall-clock seconds;
// none means at any time) and fewer times than its activation limit (0: no limit).
#pragma once

#include <utility>
#include <vector>

namespace services {

struct Schedule {
    std::vector<std::pair<double, double>> timeRanges;
    int activationLimit = 0;

    static Schedule anyTimeUnlimited() { return {}; }

    bool approves(double now, int activations) const {
        if (activationLimit > 0 && activations >= activationLimit) return false;
        if (timeRanges.empty()) return true;
        for (const auto& [from, to] : timeRanges)
            if (now >= from && now <= to) return true;
        return false;
    }
};

}  // namespace services
