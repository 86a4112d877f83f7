// Game::AnimalFunLayer: what the two Animal Fun screens share. Each is a whole
// scene: a background picture scaled by the GUI scale in the window's centre,
// a close button in its top-right corner, the pop-in of every popup, a back key
// that leaves as the close button does, and idle prompts 25 s after the last
// touch (and once 2 s after opening).
//
// Leaving stops the sounds and the music, drops the focus, covers the screen
// with a spinner and 0.3 s later fades (0.5 s) to the scene nextScene() builds.
// It happens once, whichever of the button and the key asks first.
//
// Focus: onFocusGained() registers the back key, the idle listener and whatever
// the subclass adds in addFocusListeners(); onFocusLost() removes them all and
// hides the banner.
#pragma once

#include <functional>
#include <vector>

#include "core/IdleActionListener.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "ui/PopupLayer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace Game {

class IconButton;

class AnimalFunLayer : public PopupLayer, public IdleActionListener {
public:
    static constexpr float kIdleLimit = 25, kFirstPromptDelay = 2;
    static constexpr float kHandOver = 0.3f, kFade = 0.5f;
    static constexpr float kCloseMargin = 10;

    ~AnimalFunLayer() override;
    // The background covers the window again, the close button keeps to its corner.
    void layOutForWindow() override;

    virtual void onFocusGained();
    virtual void onFocusLost();
    virtual void playIdleSoundSequence() = 0;
    void onIdle(IdleActionDispatcher* dispatcher) override;

    // The close button and the back key: the sounds and the music stop, then
    // the hand-over to nextScene().
    void leave();
    bool isLeaving() const { return _leaving; }
    engine::Sprite* getBackground() const { return _background; }
    IconButton* getCloseButton() const { return _closeButton; }

protected:
    AnimalFunLayer() = default;
    // Steps 1 to 2 of building either screen: the transparent layer, the
    // background and its close button.
    bool initScreen();
    // The pop-in (the background is the panel that scales in).
    void popIn();
    // Registered by onFocusGained(), removed by onFocusLost().
    void addFocusListener(engine::EventListener* listener, engine::Node* target);
    virtual void addFocusListeners() {}
    // Where the close button and the back key lead.
    virtual engine::Scene* nextScene() = 0;
    // Drops the focus, shows the spinner and kHandOver later fades to the scene
    // `build` makes then (none when it makes none). Only the first hand-over of a
    // screen happens.
    void handOver(std::function<engine::Scene*()> build);

private:
    engine::Sprite* _background = nullptr;  // child
    IconButton* _closeButton = nullptr;     // child of the background
    std::vector<engine::RefPtr<engine::EventListener>> _focusListeners;
    bool _focused = false;
    bool _leaving = false;
};

}  // namespace Game
