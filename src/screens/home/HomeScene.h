// Game::HomeScene: the layer of the home screen. It hosts the town map, the close,
// settings and New Game buttons, the welcome prompt, the offer to download the
// current language's voice pack, the download progress bar, the back-key warning
// and the idle prompts. Screens opened from a house are added on top of it as
// children; the home layer stays alive beneath them.
//
// Lifetime: created by createScene() (splash, settings, Animal Fun) and destroyed
// when another scene replaces it. From construction to destruction it is an idle
// listener (20 s) and a download-manager observer.
#pragma once

#include "core/IdleActionListener.h"
#include "downloads/DownloadManagerObserver.h"
#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "ui/ScreenLayout.h"

namespace engine {
class EventListenerKeyboard;
}

namespace Game {

class DownloadProgressbar;
class IconButton;
class TownMapLayer;

class HomeScene : public engine::Layer,
                  public IdleActionListener,
                  public DownloadManagerObserver,
                  public WindowShaped {
public:
    // The buttons and the progress bar keep to the window's corners and top edge.
    void layOutForWindow() override;

    static constexpr float kIdleLimit = 20;
    // Seconds before the welcome prompt on the first entry after start-up.
    static constexpr float kFirstEntryWelcomeDelay = 2;

    // `firstEntry` is true only when the splash screen opens the home screen.
    static engine::Scene* createScene(bool firstEntry);
    static HomeScene* create(bool firstEntry);
    ~HomeScene() override;

    bool init(bool firstEntry);
    std::string getDescription() const override { return "HomeScene"; }
    void onExitTransitionDidStart() override;

    // The welcome prompt still waiting for its delay is dropped: a house, a corner
    // control or the New Game sign has taken the child elsewhere, and no voice may
    // talk over what opened.
    void cancelWelcomePrompt();

    // True drops the back-key listener; false registers a new one on this layer.
    void setKeyboardListenerPaused(bool paused);
    bool isKeyboardListenerPaused() const { return _backKeyListener == nullptr; }

    // The bar sits at the top centre while a voice pack downloads.
    void addProgressBar();
    void removeProgressBar();

    void onDownloadingStarted() override;
    void onDownloadingFinished() override;
    void onIdle(IdleActionDispatcher* dispatcher) override;
    // A message box open on the home layer covers it as a house screen would: no
    // idle prompt and no tap hint behind it.
    bool isCoveredByMessageBox() const;
    // A screen opened over the home layer is playing its close animation: the
    // home's back key waits for it, so a second quick back key does nothing.
    bool isScreenClosing() const;

    bool isFirstEntry() const { return _firstEntry; }
    TownMapLayer* getTownMap() const { return _townMap; }
    DownloadProgressbar* getProgressBar() const { return _progressBar; }
    IconButton* getCloseButton() const { return _closeButton; }
    IconButton* getSettingsButton() const { return _settingsButton; }

protected:
    HomeScene();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Layer::init;  // kept out of reach: made only through the init above
    void onBackKey();
    void onSettingsButton(bool longPress);
    void offerVoicePack();
    // One of the eight app-flow prompts, chosen at random.
    void playWelcomePrompt();
    void placeProgressBar();

    bool _firstEntry = false;
    TownMapLayer* _townMap = nullptr;                           // child
    IconButton* _closeButton = nullptr;                         // child
    IconButton* _settingsButton = nullptr;                      // child
    engine::Node* _newGame = nullptr;                           // child
    DownloadProgressbar* _progressBar = nullptr;                // child while shown
    engine::EventListenerKeyboard* _backKeyListener = nullptr;  // registered while not paused
};

// The exit flow of the close button: one engagement popup in exit mode, chosen by
// the launch count and the rated flag, added to the home layer.
void onAndroidExit(HomeScene* scene);

}  // namespace Game
