// Plays animations of one skeleton data on numbered tracks. Each track shows one
// entry at a time and may hold a queue of entries to follow; tracks are applied in
// increasing index order, so a higher track overrides what a lower one keys.
//
// Track indices may be any non-negative number: tracks live in an ordered map, so
// index 1,000,000 costs what index 0 does.
//
// Per frame: update(dt) moves the time of every track, apply(skeleton) poses the
// skeleton, moves to queued entries whose time has come, ends finished non-looping
// entries and then reports to the listeners (the entry's own, then the state's).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace engine {

class AnimationData;
class Skeleton;
class SkeletonData;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces what the track plays (ending the current entry, dropping the queue).
    // Null, with a log line, when the animation is unknown or the index negative.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* setAnimation(int trackIndex, const AnimationData& animation, bool loop);
    // Queues an animation after the last entry of the track, `delay` seconds after
    // that entry starts; a delay of 0 or less counts from that entry's end (one
    // pass of its animation). On an empty track it starts after `delay`.
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay);
    TrackEntry* addAnimation(int trackIndex, const AnimationData& animation, bool loop,
                             float delay);
    void clearTrack(int trackIndex);
    void clearTracks();
    // The entry the track shows now, or null.
    TrackEntry* getCurrent(int trackIndex) const;
    size_t getTrackCount() const { return _tracks.size(); }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);
    void apply(Skeleton& skeleton);

    // Listeners for every entry, called after the entry's own.
    void setStartListener(TrackEntry::Listener listener) { _onStart = std::move(listener); }
    void setEndListener(TrackEntry::Listener listener) { _onEnd = std::move(listener); }
    void setCompleteListener(TrackEntry::CompleteListener listener) {
        _onComplete = std::move(listener);
    }
    void setEventListener(TrackEntry::EventListener listener) { _onEvent = std::move(listener); }

private:
    enum class Kind { Start, End, Complete, Fired };
    struct Notice {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        int loopCount = 0;
        AnimationEvent event;
    };

    const AnimationData* findAnimation(const std::string& name, int trackIndex) const;
    void applyEntry(Skeleton& skeleton, const std::shared_ptr<TrackEntry>& entry, float time);
    void end(const std::shared_ptr<TrackEntry>& entry);
    void notify(Kind kind, const std::shared_ptr<TrackEntry>& entry, int loopCount = 0,
                AnimationEvent event = {});
    void dispatch();

    std::shared_ptr<const SkeletonData> _data;
    std::map<int, std::shared_ptr<TrackEntry>> _tracks;
    float _timeScale = 1;
    std::vector<Notice> _notices;
    std::vector<AnimationEvent> _events;  // scratch for one apply
    bool _dispatching = false;
    // Cleared by the destructor, so that a dispatch whose listener destroyed the
    // state stops at once.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    TrackEntry::Listener _onStart, _onEnd;
    TrackEntry::CompleteListener _onComplete;
    TrackEntry::EventListener _onEvent;
};

}  // namespace engine
