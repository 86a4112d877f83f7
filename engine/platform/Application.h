// The base of the game's application delegate. The host creates the delegate
// through the game's start-up hook, then drives it: context attributes, launch
// finished, background and foreground.
#pragma once

#include <string>

#include "engine/math/Geometry.h"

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
    // The window took a new shape of `size` pixels. True when the game laid its
    // running screen out for it (the director's size is then `size`); false keeps the
    // screen at its size, drawn scaled into the window with its proportions, and the
    // host asks again on a later frame.
    virtual bool applicationScreenSizeChanged(const Size& /*size*/) { return false; }

    // The device language as a two-letter code ("en", "de", ...).
    std::string getCurrentLanguageCode() const;
};

}  // namespace engine
