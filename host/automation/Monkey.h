// A monkey child for the automation script: plays a number of frames as a small
// child would, with random taps (some in quick bursts), long presses of up to 4 s,
// drags and swipes in random directions, two fingers at once, the back key, and now
// and then a host event (the app sent to the background and back, an interstitial
// shown and dismissed). Every choice comes from the seed, so a run replays exactly;
// each gesture writes one log line ("Monkey: tap X Y", ...) as it starts.
//
// The monkey only decides; the host carries out the steps of each frame. Fingers
// are always lifted and host events always paired, also when the time runs out in
// the middle of a gesture.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace host {

struct MonkeyStep {
    enum class Kind { Down, Move, Up, Back, Host };
    Kind kind = Kind::Down;
    int finger = 0;
    float x = 0, y = 0;
    std::string event;  // for Host: background, foreground, interstitial-show, ...
};

class Monkey {
public:
    Monkey(uint64_t seed, long frames);

    // The steps of frame `frame` (counted from 0, one call per frame in order) in a
    // window of that size.
    std::vector<MonkeyStep> stepsFor(long frame, float width, float height);
    // True once the frames are over and nothing is left half done.
    bool done(long frame) const { return frame >= _frames && _pending.empty(); }
    long gestures() const { return _gestures; }

private:
    void startGesture(long frame, float width, float height);
    void add(long frame, MonkeyStep step) { _pending.emplace(frame, std::move(step)); }
    float uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(_random);
    }
    int between(int from, int to) { return std::uniform_int_distribution<int>(from, to)(_random); }
    // Somewhere in the window; now and then in a corner, where the buttons are.
    void pickPoint(float width, float height, float& x, float& y);
    // The gap after a gesture, in frames.
    long pause();

    std::mt19937_64 _random;
    long _frames;
    long _nextGesture = 0;
    long _gestures = 0;
    std::multimap<long, MonkeyStep> _pending;  // by frame, in the order added
};

}  // namespace host
