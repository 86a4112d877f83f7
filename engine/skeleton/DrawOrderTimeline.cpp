/*
 * Rebuilds the draw order from the key in force at `time`, in two passes: moved slots first, then
 * the rest.
 */
#include "engine/skeleton/DrawOrderTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

DrawOrderTimeline::DrawOrderTimeline(int frameCount)
    : Timeline(frameCount), _moves(size_t(frameCount)) {}

void DrawOrderTimeline::setFrame(int frame, float time, std::vector<Move> moves) {
    setFrameTime(frame, time, Curve::stepped());
    _moves[size_t(frame)] = std::move(moves);
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time,
                              std::vector<AnimationEvent>*) const {
    int frame = frameAt(time);
    // Before the first key the order is left as it stands.
    if (frame < 0) return;
    const std::vector<Move>& moves = _moves[size_t(frame)];
    std::vector<Slot*>& order = skeleton.getDrawOrder();
    std::vector<Slot>& slots = skeleton.getSlots();
    // Null marks a place as free for the second pass.
    std::fill(order.begin(), order.end(), nullptr);
    for (auto [slot, offset] : moves) {
        int place = slot + offset;
        order[size_t(place)] = &slots[size_t(slot)];
    }
    // The slots not moved fill the free places in setup order.
    size_t place = 0;
    // One forward pass is enough because moves are sorted by slot. With four slots and the move
    // (0, +2), slot 0 takes place 2 and slots 1, 2, 3 take places 0, 1, 3.
    auto move = moves.begin();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (move != moves.end() && size_t(move->first) == slot) {
            ++move;
            continue;
        }
        while (order[place]) ++place;
        order[place] = &slots[slot];
    }
}

}  // namespace engine
