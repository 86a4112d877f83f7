// The application delegate: the launch sequence, background and foreground, and
// the reactions to full-screen advertisements and pushed keys.
#pragma once

#include <string>

#include "engine/platform/Application.h"
#include "platform/AdsObserver.h"

class AppDelegate : public engine::Application, public zq::AdsObserver {
public:
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Every open screen, its popups and the screens under it are laid out again for
    // the new size, as they stand; a scene still sliding in waits until it is in.
    bool applicationScreenSizeChanged(const engine::Size& size) override;

    // A full-screen advertisement is about to cover the game / has gone.
    void onWillPresentInterstitial() override;
    void onDidDismissInterstitial() override;
    // "new_game_url" opens the pushed link; every other key is ignored.
    void onPushKeyReceived(std::string key, std::string value) override;
};
