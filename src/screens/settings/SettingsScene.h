// Game::SettingsScene: the parents' settings screen, a scene of its own reached by a
// three-second press of the home screen's settings button. It offers the language
// popup, three on/off switches (spoken words, titles, slide show), the social row
// (posts, the sharing e-mail, the web site, rating) and the feedback bubble. The
// strip of the maker's other apps rises along the right edge.
//
// Each switch is a pair of buttons at one place with exactly one visible: while a
// setting is on its NotSelected button shows, and a tap turns the setting off. The
// home button and the back key (when no language popup is idle on top) go back to a
// new home screen sliding in from the bottom.
#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "screens/settings/SettingsButtonType.h"
#include "ui/ScreenLayout.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace Game {

class IconButton;
class SettingsButton;

class SettingsScene : public engine::LayerColor, public WindowShaped {
public:
    static constexpr float kTransition = 0.5f;
    static constexpr float kMargin = 10;
    static constexpr float kButtonScale = 1.2f;

    // A scene holding a new settings layer.
    static engine::Scene* createScene();

    bool init() override;
    std::string getDescription() const override { return "SettingsScene"; }
    void onExitTransitionDidStart() override;
    // Every part placed again for the window as it is; the switches keep their state.
    void layOutForWindow() override;

    // Shows the right button of each switch pair.
    void updateButtonsState();

    IconButton* getHomeButton() const { return _homeButton; }
    engine::Button* getFeedbackBubble() const { return _bubble; }

protected:
    SettingsScene() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    // The steps of init(), in order: each part is made, then placed.
    void addBackground();
    void addHomeButton();
    void addFeedbackBubble();
    void addSocialRow();
    void addLanguageMenuAndSwitches();
    void addOtherAppsStrip();
    void addSourcesLine();
    void placeHomeButton();
    void placeFeedbackBubble();
    void placeSocialRow();
    void placeLanguageMenuAndSwitches();
    void placeOtherAppsStrip();
    void placeSourcesLine();
    void addBackKeyListener();
    SettingsButton* addButton(SettingsButtonType type, std::function<void()> callback);
    void onBackKey();
    // Replaces the running scene by a new home screen, once.
    void goHome();

    engine::Sprite* _background = nullptr;  // child
    engine::Node* _socialRow = nullptr;     // child
    engine::Label* _sources = nullptr;      // child
    IconButton* _homeButton = nullptr;      // child
    engine::Button* _bubble = nullptr;      // child
    engine::Node* _strip = nullptr;         // child: the strip of other apps
    // The six switch buttons, indexed by type (children).
    SettingsButton* _switches[int(SettingsButtonType::AchievementAnimationsSelected) + 1] = {};
    SettingsButton* _languages = nullptr;  // child
    bool _leaving = false;
};

}  // namespace Game
