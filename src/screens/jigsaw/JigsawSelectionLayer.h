// Game::JigsawSelectionLayer: the choice of jigsaw puzzles, opened by the jigsaw
// house over the home screen: seven animal thumbnails on a stage, the choice
// between normal and challenge mode, and a close button.
//
// A tap on an animal opens its puzzle (JigsawGameLayer) on top of this screen in
// the chosen mode; this screen loses the focus (no back key, no idle prompts)
// until the puzzle closes. The chosen mode lasts as long as the screen. The close
// callback is called once, when the screen closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/IdleActionListener.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "screens/jigsaw/JigsawAnimals.h"
#include "ui/PopupLayer.h"

namespace engine {
class EventListenerKeyboard;
class Sprite;
}  // namespace engine

class JigsawAnimalButton;

namespace Game {

class IconButton;
class ModeButton;
class JigsawGameLayer;

class JigsawSelectionLayer : public PopupLayer, public IdleActionListener {
public:
    static constexpr float kIdleLimit = 25.0f;

    // Autoreleased; the caller adds it to the home layer.
    static JigsawSelectionLayer* create(std::function<void()> onClose);

    bool init(std::function<void()> onClose);
    std::string getDescription() const override { return "JigsawSelectionLayer"; }
    // The background covers the window again, the close button keeps to its corner.
    void layOutForWindow() override;

    void onFocusGained();
    void onFocusLost();
    void close();
    void playIdleSoundSequence();
    void onIdle(IdleActionDispatcher* dispatcher) override;

    bool isChallenge() const { return _challenge; }
    ModeButton* getNormalModeButton() const { return _normalModeButton; }
    ModeButton* getChallengeModeButton() const { return _challengeModeButton; }
    const std::vector<JigsawAnimalButton*>& getAnimalButtons() const { return _animalButtons; }
    bool hasFocus() const { return _keyListener.get() != nullptr; }

protected:
    JigsawSelectionLayer() = default;
    ~JigsawSelectionLayer() override;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    void openPuzzle(JigsawAnimals animal);
    void chooseMode(bool challenge);
    void leave();

    engine::Sprite* _background = nullptr;  // child
    IconButton* _closeButton = nullptr;     // child of the background
    bool _challenge = false;
    ModeButton* _normalModeButton = nullptr;  // children of the background
    ModeButton* _challengeModeButton = nullptr;
    std::vector<JigsawAnimalButton*> _animalButtons;  // in the stage group
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
};

}  // namespace Game
