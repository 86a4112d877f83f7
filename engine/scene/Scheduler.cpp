/*
 * Runs per-frame updates and then timers on each update() call, and hands work posted by other
 * threads to the engine thread. Removal only marks an entry; purge() erases marked entries at
 * once, or at the end of update() if one is in progress. Entries are shared pointers, so a mark
 * set by a callback is also seen through the copied lists that update() walks. The posted
 * functions and the wake hook have their own mutex; the other state has no lock and belongs to the
 * engine thread.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(void* target, int priority, Callback callback, IdleTime idle) {
    // A target has at most one live update, so scheduling again replaces the callback and priority
    // and moves it behind others of equal priority.
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>(
        UpdateEntry{target, priority, _nextOrder++, std::move(callback), std::move(idle)});
    auto pos =
        std::upper_bound(_updates.begin(), _updates.end(), entry, [](const auto& a, const auto& b) {
            // The order number breaks ties, so equal priorities run in the order they were
            // scheduled.
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : _updates) {
        if (entry->target == target && !entry->removed) {
            entry->removed = true;
            _needsPurge = true;
        }
    }
    if (!_updating) purge();
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    // Scheduling an existing key again changes its interval, as a re-schedule should.
    unschedule(key, target);
    _timers.push_back(
        std::make_shared<Timer>(Timer{target, key, std::move(callback), std::max(0.0f, interval),
                                      std::max(0.0f, delay), repeat}));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : _timers) {
        if (timer->target == target && timer->key == key && !timer->removed) {
            timer->removed = true;
            _needsPurge = true;
        }
    }
    if (!_updating) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : _timers)
        if (timer->target == target) timer->removed = _needsPurge = true;
    for (auto& entry : _updates)
        if (entry->target == target) entry->removed = _needsPurge = true;
    // The pause is keyed by address; left behind, it would hold back a later object that happened
    // to be created at the same address.
    _paused.erase(target);
    if (!_updating) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const auto& t) {
        return t->target == target && t->key == key && !t->removed;
    });
}

// Pausing is recorded per target, not per entry, so it also holds entries scheduled while the
// target is paused.
void Scheduler::pauseTarget(void* target) { _paused.insert(target); }
void Scheduler::resumeTarget(void* target) { _paused.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return _paused.count(target) != 0; }

void Scheduler::performFunctionInEngineThread(std::function<void()> function) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        _posted.push_back(std::move(function));
        // The hook is copied under the lock but called after it is released, so it may call
        // hasPostedFunctions(), which takes the same non-recursive mutex.
        wake = _wakeHook;
    }
    if (wake) wake();
}

bool Scheduler::hasPostedFunctions() const {
    std::lock_guard<std::mutex> lock(_postedMutex);
    return !_posted.empty();
}

void Scheduler::setWakeHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(_postedMutex);
    _wakeHook = std::move(hook);
}

float Scheduler::getIdleTime() const {
    float idle = kForever;
    for (const auto& entry : _updates) {
        if (entry->removed || isTargetPaused(entry->target)) continue;
        // An update without an idle function counts as 0, which ends the search at once.
        idle = std::min(idle, entry->idle ? std::max(0.0f, entry->idle()) : 0.0f);
        if (idle <= 0) return 0;
    }
    for (const auto& timer : _timers) {
        if (timer->removed || isTargetPaused(timer->target)) continue;
        // As runTimer counts: the delay before the first run, the interval after.
        float due = (timer->runs == 0 && timer->delay > 0) ? timer->delay : timer->interval;
        idle = std::min(idle, std::max(0.0f, due - timer->elapsed));
        if (idle <= 0) return 0;
    }
    if (idle == kForever) return kForever;
    // Idle is in scaled time: 0.5 s at time scale 2 is 0.25 s of real waiting. At scale 0 a
    // waiting timer never comes due, hence kForever.
    return _timeScale > 0 ? idle / _timeScale : kForever;
}

void Scheduler::runPostedFunctions() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // Swapping the list out lets the functions run without the lock, so they may post again;
        // such work waits for the next call.
        functions.swap(_posted);
    }
    for (auto& function : functions) function();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    // The first run waits for the delay (or one interval without a delay); later
    // runs come once per interval. An interval of 0 means every frame.
    float due = (timer.runs == 0 && timer.delay > 0) ? timer.delay : timer.interval;
    timer.elapsed += dt;
    // The small tolerance lets a timer fire on time when summed frame times fall just short of the
    // due time through rounding.
    if (timer.elapsed + 1e-6f < due) return;
    float passed = timer.elapsed;
    // Keep the remainder so that intervals do not drift, but never catch up in bursts.
    timer.elapsed = std::clamp(timer.elapsed - due, 0.0f, timer.interval);
    ++timer.runs;
    // Repeat 2 gives three runs. The mark is set before the callback, so isScheduled() is already
    // false during the last run.
    if (timer.repeat != kRepeatForever && timer.runs > timer.repeat)
        timer.removed = _needsPurge = true;
    // Hold the callback: it may unschedule (and so destroy) its own timer.
    Callback callback = timer.callback;
    callback(passed);
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;
    // Iterate over copies: callbacks may schedule and unschedule freely.
    auto updates = _updates;
    for (auto& entry : updates) {
        // Tested just before each call because an earlier callback in this frame may have removed
        // or paused the target.
        if (entry->removed || isTargetPaused(entry->target)) continue;
        Callback callback = entry->callback;
        callback(dt);
    }
    auto timers = _timers;
    for (auto& timer : timers) {
        // A paused timer is skipped before its elapsed time grows, so it resumes with the same
        // wait left.
        if (timer->removed || isTargetPaused(timer->target)) continue;
        runTimer(*timer, dt);
    }
    _updating = false;
    purge();
}

void Scheduler::purge() {
    if (!_needsPurge) return;
    _needsPurge = false;
    std::erase_if(_updates, [](const auto& e) { return e->removed; });
    std::erase_if(_timers, [](const auto& t) { return t->removed; });
}

}  // namespace engine
