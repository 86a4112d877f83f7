// The system message box: a title, a message and an OK button. With a window it is
// a real modal box over that window; headless it is one log line. Either way the
// log says what was shown, so scripts can check it.
#pragma once

#include <string>

namespace engine {

class SystemMessageBox {
public:
    // The SDL window boxes belong to; null (the default) means headless.
    static void setParentWindow(void* sdlWindow);
    static void show(const std::string& message, const std::string& title);
};

}  // namespace engine
