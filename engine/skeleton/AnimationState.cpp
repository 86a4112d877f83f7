/*
 * Runs a queue of entries per track and turns what happens to them into notices that are delivered
 * later. Callers advance time with update and then call apply, which poses the current entry of
 * each track through applyEntry; that collects Start, event and Complete notices, and end adds the
 * End notice. Listeners run only from dispatch, the last step of apply, when the walk over _tracks
 * is over, so they can change tracks without disturbing it. Notices raised by setAnimation or
 * clearTrack between frames wait for the next apply.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {
// Whole passes of `duration` in `time`, as a loop count that cannot overflow.
int passes(float time, float duration) {
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    // A negative time counts as 0 passes; time 5 with duration 2 gives 2.
    double count = std::floor(double(time) / double(duration));
    return int(std::clamp(count, 0.0, double(INT_MAX)));
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

// A dispatch in progress holds its own reference to this flag, so it can still read it after the
// state is gone.
AnimationState::~AnimationState() { *_alive = false; }

const AnimationData* AnimationState::findAnimation(const std::string& name, int trackIndex) const {
    const AnimationData* animation = _data->findAnimation(name);
    if (!animation)
        log("AnimationState: animation %s not found (track %d)", name.c_str(), trackIndex);
    return animation;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const AnimationData* animation = findAnimation(name, trackIndex);
    return animation ? setAnimation(trackIndex, *animation, loop) : nullptr;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const AnimationData& animation,
                                         bool loop) {
    if (trackIndex < 0) {
        log("AnimationState: track index %d is negative", trackIndex);
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>(trackIndex, animation, loop);
    auto it = _tracks.find(trackIndex);
    if (it != _tracks.end()) {
        // Only the current entry gets an End notice; entries queued behind it hang from its _next
        // and are dropped with it, unannounced.
        end(it->second);
        it->second = entry;
    } else {
        _tracks.emplace(trackIndex, entry);
    }
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const std::string& name, bool loop,
                                         float delay) {
    const AnimationData* animation = findAnimation(name, trackIndex);
    return animation ? addAnimation(trackIndex, *animation, loop, delay) : nullptr;
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const AnimationData& animation, bool loop,
                                         float delay) {
    auto it = _tracks.find(trackIndex);
    if (it == _tracks.end()) {
        TrackEntry* entry = setAnimation(trackIndex, animation, loop);
        if (entry && delay > 0) {
            entry->_delay = delay;
            entry->_time = -delay;  // waits until its time reaches 0
        }
        return entry;
    }
    TrackEntry* last = it->second.get();
    while (last->_next) last = last->_next.get();
    auto entry = std::make_shared<TrackEntry>(trackIndex, animation, loop);
    // Measured from the end of one pass: after a 2 second animation, -0.5 becomes 1.5, while -3 is
    // held at 0.
    if (delay <= 0) delay = std::max(0.0f, delay + last->getAnimation().getDuration());
    entry->_delay = delay;
    last->_next = entry;
    return entry.get();
}

void AnimationState::clearTrack(int trackIndex) {
    auto it = _tracks.find(trackIndex);
    if (it == _tracks.end()) return;
    end(it->second);
    _tracks.erase(it);
}

void AnimationState::clearTracks() {
    for (auto& track : _tracks) end(track.second);
    _tracks.clear();
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    auto it = _tracks.find(trackIndex);
    return it == _tracks.end() ? nullptr : it->second.get();
}

void AnimationState::update(float dt) {
    for (auto& track : _tracks) {
        TrackEntry& entry = *track.second;
        // Only the current entry's clock runs; queued ones stand still until apply hands over.
        // Delays are compared with this scaled time, so a time scale of 0.5 doubles the real wait.
        entry._time += dt * _timeScale * entry._timeScale;
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    // Erasing inside the loop would invalidate its iterator, so indices are collected. They are
    // erased before dispatch, so that an animation a listener starts on an ended track is not
    // removed.
    std::vector<int> finished;
    for (auto& [index, current] : _tracks) {
        // Hand over to queued entries whose time has come, finishing each
        // outgoing entry at the moment of the hand-over.
        while (current->_next && current->_time >= current->_next->_delay) {
            // This reference keeps the next entry alive once the outgoing one lets go of it below.
            std::shared_ptr<TrackEntry> next = current->_next;
            // The maximum keeps the outgoing entry from running backwards when the next one was
            // queued after its hand-over time had already passed.
            applyEntry(skeleton, current, std::max(next->_delay, current->_lastTime));
            // The overshoot carries over: at time 1.3 with a delay of 1, the next entry starts at
            // 0.3. The loop then tests it too, as its own follower may already be due.
            next->_time = current->_time - next->_delay;
            current->_next = nullptr;
            end(current);
            current = next;
        }
        // A negative time is a start delay still running, so the entry neither poses nor reports.
        if (current->_time < 0) continue;
        applyEntry(skeleton, current, current->_time);
        if (!current->_loop && !current->_next &&
            current->_time >= current->getAnimation().getDuration()) {
            end(current);
            finished.push_back(index);
        }
    }
    for (int index : finished) _tracks.erase(index);
    dispatch();
}

void AnimationState::applyEntry(Skeleton& skeleton, const std::shared_ptr<TrackEntry>& entry,
                                float time) {
    if (!entry->_started) {
        entry->_started = true;
        notify(Kind::Start, entry);
    }
    float lastTime = entry->_lastTime;
    const AnimationData& animation = entry->getAnimation();
    _events.clear();
    animation.apply(skeleton, lastTime, time, entry->_loop, &_events);
    for (AnimationEvent& event : _events) notify(Kind::Fired, entry, 0, std::move(event));
    float duration = animation.getDuration();
    if (entry->_loop) {
        if (duration > 0) {
            // Crossing several loop ends in one step gives a single notice with the total so far:
            // with duration 2, going from 3.5 to 8.1 reports 4.
            int before = lastTime < 0 ? 0 : passes(lastTime, duration),
                now = passes(time, duration);
            if (now > before) notify(Kind::Complete, entry, now);
        }
    } else if (lastTime < duration && time >= duration) {
        // Needs lastTime before the end, so further applies past the end do not report again.
        notify(Kind::Complete, entry, 1);
    }
    entry->_lastTime = time;
}

void AnimationState::end(const std::shared_ptr<TrackEntry>& entry) {
    // Gives each entry at most one End. An entry replaced before its first apply gets End without
    // a Start.
    if (entry->_ended) return;
    entry->_ended = true;
    notify(Kind::End, entry);
}

void AnimationState::notify(Kind kind, const std::shared_ptr<TrackEntry>& entry, int loopCount,
                            AnimationEvent event) {
    _notices.push_back({kind, entry, loopCount, std::move(event)});
}

void AnimationState::dispatch() {
    if (_dispatching) return;  // the outer dispatch delivers what listeners add
    _dispatching = true;
    std::shared_ptr<bool> alive = _alive;
    // Listeners may add notices (and so grow the list) while it is walked.
    for (size_t i = 0; i < _notices.size(); ++i) {
        // Moved out because a listener may grow _notices, which would leave a reference into it
        // dangling. The local notice also keeps its entry alive during the calls.
        Notice notice = std::move(_notices[i]);
        const TrackEntry& entry = *notice.entry;
        int track = entry.getTrackIndex();
        // Copies, so that a listener may replace itself while it runs.
        for (int pass = 0; pass < 2; ++pass) {
            bool own = pass == 0;
            switch (notice.kind) {
                case Kind::Start:
                    if (auto fn = own ? entry._onStart : _onStart) fn(track);
                    break;
                case Kind::End:
                    if (auto fn = own ? entry._onEnd : _onEnd) fn(track);
                    break;
                case Kind::Complete:
                    if (auto fn = own ? entry._onComplete : _onComplete)
                        fn(track, notice.loopCount);
                    break;
                case Kind::Fired:
                    if (auto fn = own ? entry._onEvent : _onEvent) fn(track, notice.event);
                    break;
            }
            if (!*alive) return;  // a listener destroyed this state
        }
    }
    _notices.clear();
    _dispatching = false;
}

}  // namespace engine
