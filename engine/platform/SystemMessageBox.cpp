/*
 * Logs each message, then shows it in SDL's simple message box if a parent window has been set.
 */
#include "engine/platform/SystemMessageBox.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Borrowed, not owned: the window must stay valid until another one, or null, is set here.
SDL_Window* gWindow = nullptr;
}

void SystemMessageBox::setParentWindow(void* sdlWindow) {
    gWindow = static_cast<SDL_Window*>(sdlWindow);
}

void SystemMessageBox::show(const std::string& message, const std::string& title) {
    log("SystemMessageBox: %s: %s", title.c_str(), message.c_str());
    if (!gWindow) return;
    // Blocks until dismissed, as the platform's own boxes do.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                 gWindow) != 0)
        log("SystemMessageBox: cannot show the box: %s", SDL_GetError());
}

}  // namespace engine
