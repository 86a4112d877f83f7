// Game::IdleActionDispatcher: measures, per registered listener, the time since
// the last touch and calls the listener's onIdle each time its limit is passed.
//
// An engine object whose one reference the service registry keeps: created on the
// first shared() and kept until releaseShared() (which a normal run never calls).
// It is stepped by the scheduler every frame and sees every touch through a
// listener of fixed priority -1, whatever scene runs. Engine thread only.
#pragma once

#include <map>
#include <memory>

#include "core/IdleActionListener.h"
#include "engine/base/Ref.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace Game {

class IdleActionDispatcher : public engine::Ref {
public:
    static constexpr int kTouchPriority = -1;

    static IdleActionDispatcher* shared();
    // Stops the updates, drops the touch listener and the instance.
    static void releaseShared();

    // Registers `listener` afresh (elapsed 0, not paused), replacing an earlier
    // registration. Unknown listeners are ignored by the calls below.
    void addListener(IdleActionListener* listener, float limit);
    void removeListener(IdleActionListener* listener);
    void setIdleLimit(IdleActionListener* listener, float limit);
    void setListenerPaused(IdleActionListener* listener, bool paused);
    bool hasListener(IdleActionListener* listener) const { return _listeners.count(listener) != 0; }

    // Every listener starts counting again from zero.
    void onUserInteraction();

    // One frame of `dt` seconds.
    void update(float dt);
    // Seconds until the first listener that is not paused passes its limit: a
    // frame loop that sleeps wakes for it.
    float getIdleTime() const;

    ~IdleActionDispatcher() override;

private:
    struct State {
        float elapsed = 0;
        float limit = 0;
        bool paused = false;
    };

    IdleActionDispatcher();
    bool init();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    // Shared by pointer so the frame's snapshot sees changes made while it runs.
    std::map<IdleActionListener*, std::shared_ptr<State>> _listeners;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};

}  // namespace Game
