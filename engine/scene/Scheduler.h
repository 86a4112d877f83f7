// Time-driven callbacks for the engine thread.
//
// Two kinds of entries, both keyed by a target pointer (usually a Node):
//   - per-frame updates, run every frame in priority order (lower first, then in
//     order of scheduling);
//   - timers (a key per target), run every `interval` seconds after an initial
//     delay, a given number of times or forever.
// Pausing a target holds all its entries. Entries added or removed while the
// scheduler runs take effect safely: removed entries are never called again, new
// ones start with the next frame.
//
// performFunctionInEngineThread() is the only thread-safe call: worker threads
// post work that runs at the start of the next frame (and wake a host that
// waits, through the wake hook).
//
// getIdleTime() is the wake-up rule for a frame loop that sleeps when nothing
// moves: a per-frame update animates unless its idle function says how long it
// may wait (a widget that only follows what other things change waits forever);
// a timer waits until it is due.
#pragma once

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    // Priority of the engine's own systems (actions) that run before the game's updates.
    static constexpr int kSystemPriority = INT_MIN;

    // Seconds of waiting that nothing ends: only an event or posted work wakes.
    static constexpr float kForever = std::numeric_limits<float>::infinity();
    // How long a per-frame update may go without being called, in seconds of
    // game time: 0 while it animates, kForever while it only follows changes
    // made elsewhere (touches, actions, other updates).
    using IdleTime = std::function<float()>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Without `idle` the update counts as animating every frame.
    void scheduleUpdate(void* target, int priority, Callback callback, IdleTime idle = {});
    void unscheduleUpdate(void* target);

    // `repeat` counts extra runs after the first (0 = once); kRepeatForever = forever.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void performFunctionInEngineThread(std::function<void()> function);
    // Runs the functions posted so far; the director calls it every frame, even
    // while paused, so that results of finished work are not held back.
    void runPostedFunctions();
    bool hasPostedFunctions() const;
    // Called on the posting thread after each post, so that a host waiting for
    // events wakes up for the work; it must be safe on any thread.
    void setWakeHook(std::function<void()> hook);

    // Seconds of real time (the time scale applied) until an update or timer
    // must run: 0 while an unpaused update animates, else until the first due
    // timer or waiting update; kForever when none is due.
    float getIdleTime() const;

    // Time scale applied to dt (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);

private:
    struct UpdateEntry {
        void* target;
        int priority;
        unsigned long order;
        Callback callback;
        IdleTime idle;
        bool removed = false;
    };
    struct Timer {
        void* target;
        std::string key;
        Callback callback;
        float interval, delay;
        unsigned repeat, runs = 0;
        float elapsed = 0;
        bool removed = false;
    };

    void purge();
    void runTimer(Timer& timer, float dt);

    std::vector<std::shared_ptr<UpdateEntry>> _updates;  // sorted by priority, order
    std::vector<std::shared_ptr<Timer>> _timers;
    std::unordered_set<const void*> _paused;
    unsigned long _nextOrder = 0;
    bool _updating = false;
    bool _needsPurge = false;
    float _timeScale = 1.0f;

    mutable std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
    std::function<void()> _wakeHook;
};

}  // namespace engine
