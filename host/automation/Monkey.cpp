/*
 * Makes up touches, back keys and host events from a seeded random generator and hands them out
 * frame by frame. When a gesture is due, stepsFor has startGesture plan the whole of it at once:
 * each step goes into _pending under its frame, and _nextGesture is set past the last of them, so
 * gestures do not overlap. All choices draw from one generator, so adding, removing or reordering
 * a draw changes everything that follows for the same seed.
 */
#include "automation/Monkey.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace host {

namespace {
constexpr float kFramesPerSecond = 60;

// At least one frame, since startGesture divides by such lengths to spread its moves. 0.05 s gives
// 3 frames; 0.005 s would round to 0 without the minimum.
long framesOf(float seconds) { return std::max(1L, std::lround(seconds * kFramesPerSecond)); }
float secondsOf(long frames) { return float(frames) / kFramesPerSecond; }
int whole(float v) { return int(std::lround(v)); }

MonkeyStep touch(MonkeyStep::Kind kind, int finger, float x, float y) {
    MonkeyStep step;
    step.kind = kind;
    step.finger = finger;
    step.x = x;
    step.y = y;
    return step;
}
}  // namespace

Monkey::Monkey(uint64_t seed, long frames) : _random(seed), _frames(frames) {}

std::vector<MonkeyStep> Monkey::stepsFor(long frame, float width, float height) {
    // Comes before the queue is read, so that a gesture's first step goes out in this same call.
    // From _frames on no gesture starts, but the steps already planned still go out, which lifts
    // the fingers.
    if (frame >= _nextGesture && frame < _frames) startGesture(frame, width, height);
    std::vector<MonkeyStep> steps;
    // Everything due now, and anything overdue (a gesture planned past the end).
    while (!_pending.empty() && _pending.begin()->first <= frame) {
        steps.push_back(std::move(_pending.begin()->second));
        _pending.erase(_pending.begin());
    }
    return steps;
}

void Monkey::pickPoint(float width, float height, float& x, float& y) {
    // One roll in five picks a corner. In a window 600 wide, x is then from 500 to 599 or from 0
    // to 100.
    if (between(0, 4) == 0) {
        // A corner: the outer sixth of the window on both axes.
        x = between(0, 1) ? uniform(width * 5 / 6, width - 1) : uniform(0, width / 6);
        y = between(0, 1) ? uniform(height * 5 / 6, height - 1) : uniform(0, height / 6);
    } else {
        x = uniform(0, width - 1);
        y = uniform(0, height - 1);
    }
}

// Never less than 2 frames. The longest wait, 1200 to 1560 frames, comes up for 2 rolls in 100.
long Monkey::pause() {
    int roll = between(0, 99);
    if (roll < 35) return between(2, 10);                 // quick repeats
    if (roll < 92) return framesOf(uniform(0.1f, 1.0f));  // the usual
    if (roll < 98) return framesOf(uniform(2, 6));        // looking
    return framesOf(uniform(20, 26));                     // long enough for an idle prompt
}

void Monkey::startGesture(long frame, float width, float height) {
    using Kind = MonkeyStep::Kind;
    ++_gestures;
    long length = 1;  // frames the gesture lasts
    // The limits below are weights out of 100: 45 taps, 10 presses, 16 drags, 10 swipes, 8
    // two-finger gestures, 6 back keys and 5 host events.
    int roll = between(0, 99);
    float x = 0, y = 0;
    // Drawn for every kind, even the back key and host events, which do not use it.
    pickPoint(width, height, x, y);
    auto clampX = [&](float v) { return std::clamp(v, 0.0f, width - 1); };
    auto clampY = [&](float v) { return std::clamp(v, 0.0f, height - 1); };
    if (roll < 45) {
        // A tap, held for a few frames as a finger is.
        length = between(1, 8);
        engine::log("Monkey: tap %d %d", whole(x), whole(y));
        add(frame, touch(Kind::Down, 0, x, y));
        add(frame + length, touch(Kind::Up, 0, x, y));
    } else if (roll < 55) {
        length = framesOf(uniform(0.3f, 4));
        engine::log("Monkey: press %d %d %.2f", whole(x), whole(y), secondsOf(length));
        add(frame, touch(Kind::Down, 0, x, y));
        add(frame + length, touch(Kind::Up, 0, x, y));
    } else if (roll < 81) {
        // A drag (slow) or a swipe (quick and long), in any direction.
        bool swipe = roll >= 71;
        float angle = uniform(0, 6.2831853f);
        float distance = swipe ? uniform(0.2f, 0.7f) * width : uniform(20, 0.6f * width);
        // The clamp can make a drag near an edge shorter than the distance drawn. Points between
        // two ends inside the window are inside as well, so the moves need no clamp.
        float x2 = clampX(x + std::cos(angle) * distance),
              y2 = clampY(y + std::sin(angle) * distance);
        length = swipe ? framesOf(uniform(0.05f, 0.25f)) : framesOf(uniform(0.15f, 1.5f));
        engine::log("Monkey: %s %d %d %d %d %.2f", swipe ? "swipe" : "drag", whole(x), whole(y),
                    whole(x2), whole(y2), secondsOf(length));
        add(frame, touch(Kind::Down, 0, x, y));
        // The last move has t = 1 and falls in the same frame as the Up. A multimap keeps equal
        // keys in the order added, so the move still comes out first.
        for (long i = 1; i <= length; ++i) {
            float t = float(i) / float(length);
            add(frame + i, touch(Kind::Move, 0, x + (x2 - x) * t, y + (y2 - y) * t));
        }
        add(frame + length, touch(Kind::Up, 0, x2, y2));
    } else if (roll < 89) {
        // Two fingers: the second lands a moment later, both move a little (apart,
        // together or side by side) and lift in either order.
        float x2 = clampX(x + uniform(-300, 300)), y2 = clampY(y + uniform(-200, 200));
        float dx = uniform(-120, 120), dy = uniform(-120, 120);
        bool pinch = between(0, 1) == 0;
        long lag = between(0, 6);
        length = lag + framesOf(uniform(0.2f, 2));
        engine::log("Monkey: two fingers %d %d %d %d %.2f", whole(x), whole(y), whole(x2),
                    whole(y2), secondsOf(length));
        add(frame, touch(Kind::Down, 0, x, y));
        add(frame + lag, touch(Kind::Down, 1, x2, y2));
        long moving = length - lag;
        for (long i = 1; i <= moving; ++i) {
            float t = float(i) / float(moving);
            // The offsets may lead out of the window, so each move is clamped. Halfway through
            // with dx = 60, the first finger has moved by 30 and the second by -30 in a pinch, or
            // 30 otherwise.
            add(frame + lag + i, touch(Kind::Move, 0, clampX(x + dx * t), clampY(y + dy * t)));
            add(frame + lag + i, touch(Kind::Move, 1, clampX(x2 + (pinch ? -dx : dx) * t),
                                       clampY(y2 + (pinch ? -dy : dy) * t)));
        }
        bool firstUpFirst = between(0, 1) == 0;
        add(frame + length, touch(Kind::Up, firstUpFirst ? 0 : 1, 0, 0));
        add(frame + length + between(0, 4), touch(Kind::Up, firstUpFirst ? 1 : 0, 0, 0));
        // The second Up comes up to 4 frames after the first; counting all 4 keeps the next
        // gesture from starting while a finger is down.
        length += 4;
    } else if (roll < 95) {
        engine::log("Monkey: key back");
        MonkeyStep back;
        back.kind = Kind::Back;
        add(frame, back);
    } else {
        // The host takes the screen for a while; no touches meanwhile.
        bool ad = roll >= 98;
        length = ad ? framesOf(uniform(1, 5)) : framesOf(uniform(0.5f, 3));
        MonkeyStep away, back;
        away.kind = back.kind = Kind::Host;
        away.event = ad ? "interstitial-show" : "background";
        back.event = ad ? "interstitial-dismiss" : "foreground";
        engine::log("Monkey: host %s %.2f", away.event.c_str(), secondsOf(length));
        add(frame, away);
        add(frame + length, back);
    }
    // A tap at frame 100 held for 5 frames, with a pause of 2, puts the next gesture at frame 107.
    _nextGesture = frame + length + pause();
}

}  // namespace host
