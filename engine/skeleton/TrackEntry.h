// One animation playing (or queued) on one track of an animation state.
//
// Listeners run on the engine thread after the frame's pose is applied, never in
// the middle of it, so they may start, queue or clear animations (and remove the
// skeleton's node) freely. An entry lives until its end has been reported; a
// caller keeping the pointer longer must not use it after that.
#pragma once

#include <functional>
#include <memory>

#include "engine/skeleton/AnimationEvent.h"

namespace engine {

class AnimationData;

class TrackEntry {
public:
    // (track index)
    using Listener = std::function<void(int)>;
    // (track index, completed loops so far)
    using CompleteListener = std::function<void(int, int)>;
    // (track index, the event)
    using EventListener = std::function<void(int, const AnimationEvent&)>;

    TrackEntry(int trackIndex, const AnimationData& animation, bool loop);
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    int getTrackIndex() const { return _trackIndex; }
    const AnimationData& getAnimation() const { return *_animation; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Seconds into the animation (not wrapped by loops).
    float getTime() const { return _time; }
    void setTime(float time) { _time = time; }
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    // For a queued entry: seconds after the start of the entry before it.
    float getDelay() const { return _delay; }

    // The first apply of the entry.
    void setStartListener(Listener listener) { _onStart = std::move(listener); }
    // Once: when a non-looping animation has played to its end, when the entry is
    // replaced or cleared, or when the next queued entry takes over.
    void setEndListener(Listener listener) { _onEnd = std::move(listener); }
    // Each time the animation reaches its end (every loop when looping).
    void setCompleteListener(CompleteListener listener) { _onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

private:
    friend class AnimationState;

    int _trackIndex;
    const AnimationData* _animation;
    bool _loop;
    float _time = 0, _lastTime = -1, _timeScale = 1, _delay = 0;
    bool _started = false, _ended = false;
    std::shared_ptr<TrackEntry> _next;
    Listener _onStart, _onEnd;
    CompleteListener _onComplete;
    EventListener _onEvent;
};

}  // namespace engine
