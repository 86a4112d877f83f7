// The base of the game's application delegate. The host creates the delegate
// through the game's start-up hook, then drives it: context attributes, launch
// finished, background and foreground.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The one delegate of this run, or null before the game created it.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The device language as a two-letter code ("en", "de", ...).
    std::string getCurrentLanguageCode() const;
};

}  // namespace engine
