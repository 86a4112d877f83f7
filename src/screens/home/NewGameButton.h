// NewGameButton: the blinking "New Game" sign at the bottom centre of the home
// screen. Held for three seconds it opens the new-game link (a build setting); a
// shorter press shows how to open it. It follows the language through the settings
// store, whose observer it is from construction to destruction.
#pragma once

#include <cstdint>
#include <functional>

#include "core/SettingsManagerObserver.h"
#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace Game {
class LocLabel;
}

class NewGameButton : public engine::Sprite, public Game::SettingsManagerObserver {
public:
    static constexpr int64_t kLongPressMilliseconds = 3000;
    static constexpr float kFrameDelay = 0.5f;
    static constexpr float kBlinkDelay = 0.5f;

    static NewGameButton* create();
    ~NewGameButton() override;

    bool init() override;
    std::string getDescription() const override { return "NewGameButton"; }

    // Shows the label (made anew if it is gone) and starts the frame animation and
    // the label's blinking.
    void addAnimation();
    void onLanguageChanged(LanguageType language) override;

    Game::LocLabel* getLabel() const { return _label; }
    // Called when a press ends on the sign, before its warning box or its link.
    void setOnPressed(std::function<void()> onPressed) { _onPressed = std::move(onPressed); }

protected:
    NewGameButton();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    bool contains(const engine::Touch* touch) const;
    void onTouchFinished(engine::Touch* touch);

    Game::LocLabel* _label = nullptr;  // child
    int64_t _pressStart = 0;           // milliseconds of the engine clock
    std::function<void()> _onPressed;
};
